/*
 * Checks the lookup of ordinary files on disk by backslash paths, without regard to case.
 */
#include "engine/resources/LooseFiles.h"

#include <gtest/gtest.h>

#include "tests/support/CurrentDirectory.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LooseFileExists, FindsFilesBesideTheProgramInAnyCase) {
  TempDir dir;
  dir.Write("fsdata/splash1.jpg", "jpeg");
  dir.Write("play.url", "[InternetShortcut]\n");
  std::filesystem::create_directories(dir / "fsdata" / "folder.jpg");
  // Paths are resolved against the current directory, so it must change before the first lookup.
  ScopedCurrentDirectory here(dir.Path());
  EXPECT_TRUE(LooseFileExists(u"fsdata\\Splash1.JPG"));
  EXPECT_TRUE(LooseFileExists(u"PLAY.URL"));
  EXPECT_FALSE(LooseFileExists(u"fsdata\\splash2.jpg"));
  EXPECT_FALSE(LooseFileExists(u"fsdata\\folder.jpg"));  // a folder is not a file
  // The target exists, so the ".." itself causes the refusal.
  EXPECT_FALSE(LooseFileExists(u"fsdata\\..\\play.url"));
  EXPECT_FALSE(LooseFileExists(u""));
}

}  // namespace
