#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace {

// A child that could not be started has no exit to report, whatever other
// children the process has.
TEST(ChildProcessTest, AChildThatNeverStartedDidNotExit) {
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  // The lowest free descriptor as the limit: the pipe cannot be made.
  const int probe = ::dup(0);
  ASSERT_GE(probe, 0);
  ::close(probe);
  rlimit tight = limit;
  tight.rlim_cur = static_cast<rlim_t>(probe);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  ChildProcess child("/bin/true", {}, "/", {});
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_FALSE(child.Started());
  child.Signal(0);
  EXPECT_EQ(child.WaitExit(), std::nullopt);
}

// A child that closes its stderr and goes on running is waited for without
// spinning.
TEST(ChildProcessTest, WaitingPastTheEndOfTheTraceSleeps) {
  ChildProcess child("/bin/sh", {"-c", "exec 2>&-; sleep 0.5; exit 3"}, "/", {});
  ASSERT_TRUE(child.Started());
  const std::clock_t before = std::clock();
  EXPECT_EQ(child.WaitExit(), 3);
  const double cpuSeconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuSeconds, 0.2);
}

}  // namespace
