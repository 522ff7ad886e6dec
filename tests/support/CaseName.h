#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

// A table case's name as a test name: its text with every character that is
// not a letter or a digit made "_". For the cases of ::testing::ValuesIn,
// whose rows have a `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
  }
  return name;
}
