#pragma once

#include <string>
#include <string_view>

namespace platform {

// Conversions at the edge between the game's UTF-16 text and the UTF-8 that
// file names, SDL and FreeType speak. Malformed input becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace platform
