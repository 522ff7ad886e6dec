#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One queued command, or the words of a condition's term: the command word,
// three arguments and words 5 and later run together without a separator.
struct EventRecord {
  std::u16string command;
  std::u16string arg1;
  std::u16string arg2;
  std::u16string arg3;
  std::u16string rest;
};

// Capacities of the words, terminator included; longer words are cut.
inline constexpr size_t kCommandWordUnits = 64;
inline constexpr size_t kFirstArgumentUnits = 256;
inline constexpr size_t kArgumentUnits = 64;

// A record of these words, each cut to its capacity.
EventRecord MakeEventRecord(std::u16string_view command, std::u16string_view arg1, std::u16string_view arg2,
                            std::u16string_view arg3, std::u16string_view rest);
// Splits a command at blanks (runs of blanks count as one) into a record.
EventRecord SplitCommandWords(std::u16string_view text);
