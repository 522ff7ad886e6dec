/*
 * Checks the lookup that turns a game path, with either kind of slash and any letter case, into a
 * file below a given folder.
 */
#include "platform/LooseFiles.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

TEST(LooseFiles, FindsAGamePathInAnyLetterCase) {
  TempDir dir;
  dir.Write("fsdata/splash1.jpg", "x");
  for (const char* spelling : {"fsdata\\Splash1.JPG", "FSDATA/SPLASH1.jpg", "fsdata/splash1.jpg"}) {
    const auto found = platform::FindLooseFile(spelling, dir.Path());
    ASSERT_TRUE(found.has_value()) << spelling;
    EXPECT_EQ(*found, dir / "fsdata/splash1.jpg") << spelling;
  }
  EXPECT_FALSE(platform::FindLooseFile("fsdata\\splash2.jpg", dir.Path()).has_value());
}

TEST(LooseFiles, PrefersTheExactSpellingThenTheSmallestName) {
  TempDir dir;
  dir.Write("Play.url", "a");
  dir.Write("play.url", "b");
  EXPECT_EQ(platform::FindLooseFile("play.url", dir.Path()), dir / "play.url");
  // Neither name matches exactly, so byte order decides: 'P' sorts before 'p', whatever order the
  // folder lists them in.
  EXPECT_EQ(platform::FindLooseFile("PLAY.URL", dir.Path()), dir / "Play.url");
}

TEST(LooseFiles, RefusesPathsThatLeaveTheFolder) {
  TempDir dir;
  dir.Write("inner/x", "x");
  dir.Write("x", "x");
  // Both x files exist, so a missing target does not explain refusals such as "../x" or "./x": dot
  // components, empty components and leading slashes are refused by form.
  for (const char* path : {"..\\x", "../x", "inner/../x", "/etc/passwd", "\\etc\\passwd", "inner//x", "inner\\\\x",
                           "inner\\", "", "./x", "inner/./x"}) {
    EXPECT_FALSE(platform::FindLooseFile(path, dir / "inner").has_value()) << path;
  }
  EXPECT_TRUE(platform::FindLooseFile("x", dir / "inner").has_value());
}

}  // namespace
