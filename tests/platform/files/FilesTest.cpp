/*
 * Exercises the file helpers against a real file system, with each file test working in its own
 * TempDir. Failures must come back as false or an empty optional, and a failed write must leave
 * the old contents in place. Counting the folder's entries reveals temporaries left behind. The
 * XDG test changes the environment of the whole process through ScopedEnv, so it must not run
 * beside threads that read those variables.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

// The span only views the text, so the characters must outlive it; the tests pass string literals.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::size_t EntriesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++count;
  }
  return count;
}

TEST(AtomicWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  dir.Write("slot1.sav", "old contents that are longer");
  ASSERT_TRUE(platform::WriteFileAtomically(dir / "slot1.sav", Bytes("new")));
  EXPECT_EQ(ReadFileBytes(dir / "slot1.sav"), std::vector<std::uint8_t>({'n', 'e', 'w'}));
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "slot1.sav").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicWrite, FailureLeavesTheTargetAndNoTemporary) {
  TempDir dir;
  // A folder in the target's place cannot be renamed over, even by root.
  dir.Write("slot1.sav/inside", "kept");
  EXPECT_FALSE(platform::WriteFileAtomically(dir / "slot1.sav", Bytes("new")));
  EXPECT_EQ(ReadFileBytes(dir / "slot1.sav/inside"), std::vector<std::uint8_t>({'k', 'e', 'p', 't'}));
  // The one entry is the folder slot1.sav itself; a leftover temporary would make two.
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicWrite, FailsIntoAMissingFolder) {
  TempDir dir;
  // Writing does not create parent folders; they have to exist beforehand.
  EXPECT_FALSE(platform::WriteFileAtomically(dir / "missing/file", Bytes("x")));
}

TEST(PrivateDirectories, AreCreatedWithParentsAndMode0700) {
  TempDir dir;
  ASSERT_TRUE(platform::CreatePrivateDirectories(dir / "a/b/c"));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "a/b/c").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Folders that already exist count as success, so the call can be repeated.
  EXPECT_TRUE(platform::CreatePrivateDirectories(dir / "a/b/c"));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // Copied at once, because a later setenv or unsetenv may invalidate the pointer from getenv.
      old_ = old;
    }
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was unset before, which differs from being set to an
    // empty string.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Not owned: the name must stay valid until the destructor runs, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(XdgFolders, UseAbsoluteVariablesAndFallBackUnderHome) {
  ScopedEnv home("HOME", "/home/mayor");
  {
    ScopedEnv data("XDG_DATA_HOME", "/data");
    ScopedEnv config("XDG_CONFIG_HOME", "/config");
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1");
    EXPECT_EQ(platform::DataHome(), "/data");
    EXPECT_EQ(platform::ConfigHome(), "/config");
    EXPECT_EQ(platform::RuntimeDir(), std::filesystem::path("/run/user/1"));
  }
  // The block above has already put the old values back. Relative paths are treated like unset
  // variables: data and config fall back to folders under HOME, while the runtime folder has no
  // fallback and stays empty.
  ScopedEnv data("XDG_DATA_HOME", "relative/data");
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  ScopedEnv runtime("XDG_RUNTIME_DIR", "relative");
  EXPECT_EQ(platform::DataHome(), "/home/mayor/.local/share");
  EXPECT_EQ(platform::ConfigHome(), "/home/mayor/.config");
  EXPECT_FALSE(platform::RuntimeDir().has_value());
}

TEST(ReadWholeFile, ReadsEverythingOrNothing) {
  TempDir dir;
  dir.Write("f", "abc");
  EXPECT_EQ(platform::ReadWholeFile(dir / "f"), std::vector<std::uint8_t>({'a', 'b', 'c'}));
  EXPECT_FALSE(platform::ReadWholeFile(dir / "missing").has_value());
  // A folder where a file should be cannot be read; the read must not throw.
  std::filesystem::create_directory(dir / "folder");
  EXPECT_FALSE(platform::ReadWholeFile(dir / "folder").has_value());
  // Nor a pipe, and asking must not wait for a writer.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(platform::ReadWholeFile(dir / "pipe").has_value());
}

}  // namespace
