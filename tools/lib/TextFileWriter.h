#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The game's text file form: UTF-16 little-endian behind a byte-order mark.
std::vector<std::uint8_t> Utf16TextFile(std::u16string_view text);
// The same from UTF-8 source text (a leading UTF-8 byte-order mark is dropped).
std::vector<std::uint8_t> Utf16TextFileFromUtf8(std::string_view utf8);
