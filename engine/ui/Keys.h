#pragma once

#include <cstdint>

// The keys that the interface answers to by number. The window reports each
// with the same number as a key pressed and as a character typed.
inline constexpr std::uint16_t kBackspaceCode = 8;
inline constexpr std::uint16_t kEnterCode = 13;
inline constexpr std::uint16_t kEscapeCode = 27;
inline constexpr std::uint16_t kSpaceCode = 32;
