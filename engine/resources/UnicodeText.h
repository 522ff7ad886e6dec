#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/ArchiveFile.h"

// Opens a UTF-16 text entry and consumes its byte-order mark. A file without one
// is used all the same (its first unit is lost), with a trace line.
std::unique_ptr<ArchiveFile> OpenUnicodeText(std::u16string_view path);

// The next line without its line end, cut to capacity - 1 units (the rest of a
// longer line is skipped). False at the end of the file.
bool ReadLine(std::u16string& line, size_t capacity, ArchiveFile& file);

// The lines of a tab-separated table after its header line, each cut to
// capacity - 1 units, up to the end of the file or a line of 4 units or fewer,
// which ends the table. The call returns false to end it early.
void ForEachTableLine(ArchiveFile& file, size_t capacity, const std::function<bool(std::u16string_view line)>& call);
