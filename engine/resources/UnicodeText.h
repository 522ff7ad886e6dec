#pragma once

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
