/*
 * Checks that logging counts as enabled when QUILLHAVEN_LOG is exactly "1" or while a LogCapture
 * is alive, and that the capture's end restores the environment's answer.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/LogCapture.h"

namespace {

TEST(Log, EnabledWhileASinkListensOrTheEnvironmentAsks) {
  const char* value = std::getenv("QUILLHAVEN_LOG");
  const bool asked = value != nullptr && std::string(value) == "1";
  EXPECT_EQ(platform::LogEnabled(), asked);
  {
    LogCapture log;
    EXPECT_TRUE(platform::LogEnabled());
    platform::Log("heard");
    EXPECT_TRUE(log.Contains("heard"));
  }
  EXPECT_EQ(platform::LogEnabled(), asked);
}

}  // namespace
