#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/lib/SourceText.h"

// Expects the call to refuse its source with a mistake at that line whose
// message holds the text.
template <typename Call>
void ExpectSourceMistake(const Call& call, size_t line, std::string_view message) {
  try {
    call();
    ADD_FAILURE() << "accepted";
  } catch (const SourceTextError& error) {
    EXPECT_EQ(error.Line(), line) << error.what();
    EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
  }
}
