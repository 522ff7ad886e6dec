#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/AssetProblems.h"

// Opens a UTF-16 text entry and consumes its byte-order mark. A file without one
// is used all the same (its first unit is lost), with a trace line.
std::unique_ptr<ArchiveFile> OpenUnicodeText(std::u16string_view path);

// The next line without its line end, cut to capacity - 1 units (the rest of a
// longer line is skipped, and reported as a bad line). False at the end of the file.
bool ReadLine(std::u16string& line, size_t capacity, ArchiveFile& file);

// The lines of a tab-separated table after its header line, each cut to
// capacity - 1 units, up to the end of the file or a line of 4 units or fewer,
// which ends the table (reported as a bad line when lines that are not empty
// follow it; the file is then read to its end). The call returns false to end
// it early.
void ForEachTableLine(ArchiveFile& file, size_t capacity, const std::function<bool(std::u16string_view line)>& call);

// A field of the line the file's reader took last, cut to capacity - 1 units
// as a fixed field of that size holds it; a cut is reported as a bad line of
// the file, naming the field ("key", "text").
std::u16string CutFieldOfLine(std::u16string_view field, size_t capacity, std::u16string_view name,
                              const ArchiveFile& file);

// The line the file's reader took last, as the place of a problem found in it;
// nothing for a file that was not opened from the archives.
std::optional<AssetPlace> PlaceOfLine(const ArchiveFile& file);
