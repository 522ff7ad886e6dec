/*
 * Runs the packer program on small source trees in a temporary directory and reads the archives
 * back through the engine's own classes. RunPacker builds the command line and hands back its
 * status. After a good run, a test builds a CArchiveManager on the out folder before it asks for
 * files by their backslash paths; a run meant to fail is judged by its status.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/UnicodeText.h"
#include "tests/support/TempDir.h"

namespace {

// The roots go into the command as they are, so the caller quotes each path and puts a space
// between paths. The result is the raw status of std::system: compare it with 0, or take the exit
// code out with WEXITSTATUS.
int RunPacker(const TempDir& dir, const std::string& roots) {
  const std::string command =
      std::string(QHPACK_PATH) + " '" + (dir / "out").string() + "' " + roots + " 2>/dev/null";
  return std::system(command.c_str());
}

TEST(Packer, EachTopFolderBecomesAnArchiveWithTextTurnedToUtf16) {
  TempDir dir;
  dir.Write("src/text/interface.txt", "\xEF\xBB\xBFkey\ttext\ntitle\tQuill\xC3\xA9\n");
  dir.Write("src/text/scripts/start.txt", "wait 1\n");
  // The explicit length keeps the zero byte and the 1 after it; a view made from the bare literal
  // would stop after 4 bytes.
  dir.Write("src/sounds/click.wav", std::string_view("RIFF\0\x01", 6));
  dir.Write("src/loose.txt", "not in a folder");
  // This folder is not among the roots handed to the packer, so its title must not turn up below.
  dir.Write("extra/text/interface.txt", "key\ttext\ntitle\tReplaced\n");
  ASSERT_EQ(RunPacker(dir, "'" + (dir / "src").string() + "'"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "text.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "sounds.dat"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out"), {}), 2);

  CArchiveManager archives(dir / "out");
  const auto sound = archives.ReadFile(u"sounds\\click.wav");
  ASSERT_TRUE(sound);
  EXPECT_EQ(*sound, (std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0, 1}));
  auto text = OpenUnicodeText(u"text\\interface.txt");
  ASSERT_NE(text, nullptr);
  std::u16string line;
  ASSERT_TRUE(ReadLine(line, 512, *text));
  EXPECT_EQ(line, u"key\ttext");  // the UTF-8 mark did not become text
  ASSERT_TRUE(ReadLine(line, 512, *text));
  EXPECT_EQ(line, u"title\tQuill\u00E9");
  EXPECT_TRUE(archives.FileExists(u"text\\scripts\\start.txt"));
}

TEST(Packer, LaterRootsReplaceFilesOfEarlierOnes) {
  TempDir dir;
  dir.Write("a/text/x.txt", "first");
  dir.Write("a/text/y.txt", "kept");
  dir.Write("b/text/x.txt", "second");
  ASSERT_EQ(RunPacker(dir, "'" + (dir / "a").string() + "' '" + (dir / "b").string() + "'"), 0);
  CArchiveManager archives(dir / "out");
  auto x = OpenUnicodeText(u"text\\x.txt");
  ASSERT_NE(x, nullptr);
  std::u16string line;
  ASSERT_TRUE(ReadLine(line, 64, *x));
  EXPECT_EQ(line, u"second");
  EXPECT_TRUE(archives.FileExists(u"text\\y.txt"));
}

TEST(Packer, APathTheGameWouldCutFailsThePack) {
  TempDir dir;
  // No single name is longer than 104 characters, but text, the two folders and the file joined by
  // separators come to 311.
  const std::string folder(100, 'f');
  dir.Write("src/text/" + folder + "/" + folder + "/" + folder + ".txt", "x");
  const int status = RunPacker(dir, "'" + (dir / "src").string() + "'");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "text.dat"));
}

TEST(Packer, MissingSourceFails) {
  TempDir dir;
  EXPECT_NE(RunPacker(dir, "'" + (dir / "nothing").string() + "'"), 0);
}

}  // namespace
