#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of "text\interface.txt": a key and the text shown for it.
struct InterfaceTextEntry {
  std::u16string key;   // at most 31 characters
  std::u16string text;  // at most 255 characters
};

inline constexpr size_t kInterfaceKeyUnits = 32;
inline constexpr size_t kInterfaceTextUnits = 256;

// Reads "text\interface.txt" from the archives: a header line, then lines of a
// key, its text and an optional override, up to the end of the file or the first
// line of four characters or fewer. Empty when the file cannot be opened.
std::vector<InterfaceTextEntry> ReadInterfaceTextTable();

// The first entry of that key (A to Z folded), or null.
const InterfaceTextEntry* FindInterfaceText(const std::vector<InterfaceTextEntry>& table, std::u16string_view key);
