#pragma once

// What every fuzz target shares: the input as the game's text, and a check
// that stops the run, so libFuzzer keeps the input, when a reader breaks a
// promise it makes (a round trip that changes the contents, say).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The input as UTF-16 little-endian units, as the game's text files hold
// them; an odd last byte is no whole unit and is dropped.
std::u16string UnitsOf(std::span<const std::uint8_t> bytes);
// The units back as the bytes a text file holds.
std::vector<std::uint8_t> BytesOf(std::u16string_view units);

// Prints what broke and aborts.
[[noreturn]] void FuzzFailure(std::string_view what);
inline void FuzzCheck(bool holds, std::string_view what) {
  if (!holds) {
    FuzzFailure(what);
  }
}


// The input of one call of LLVMFuzzerTestOneInput.
inline std::span<const std::uint8_t> InputOf(const std::uint8_t* data, std::size_t size) { return {data, size}; }
