#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Every file and link below the folder, by its path relative to it.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) {
      files.insert(fs::relative(entry.path(), folder).string());
    }
  }
  return files;
}

// The value of a "Key=" line of a desktop entry, or nothing.
std::optional<std::string> EntryValue(const fs::path& entry, const std::string& key) {
  std::ifstream in(entry);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with(key + "=")) {
      return line.substr(key.size() + 1);
    }
  }
  return std::nullopt;
}

// The build's install into a fresh prefix, as a player makes it, and the game
// started from what it put there.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_ = HeadlessGameEnvironment(root_.Path());
    ChildProcess install(QH_CMAKE_COMMAND, {"--install", QH_BUILD_DIR, "--prefix", Prefix().string()}, root_.Path(),
                         environment_);
    ASSERT_TRUE(install.Started());
    ASSERT_EQ(install.WaitExit(), 0) << install.Output();
  }

  fs::path Prefix() const { return root_ / "prefix"; }

  TempDir root_;
  std::vector<std::string> environment_;
};

TEST_F(InstallTest, PutsTheGameFolderLauncherDesktopEntryAndIconsUnderThePrefix) {
  const fs::path built = QH_GAME_DIR;
  const std::set<std::string> gameFiles = FilesBelow(built);
  ASSERT_TRUE(gameFiles.contains("quillhaven"));
  ASSERT_TRUE(gameFiles.contains("quillhaven.png"));
  ASSERT_TRUE(gameFiles.contains("data/interface.dat"));

  // The game folder whole and nothing of the build's tools: the prefix holds
  // exactly these.
  const std::vector<int> iconSizes = {48, 128, 256};
  std::set<std::string> expected = {"bin/quillhaven", "share/applications/quillhaven.desktop"};
  for (const std::string& file : gameFiles) {
    expected.insert("lib/quillhaven/" + file);
  }
  for (const int size : iconSizes) {
    const std::string side = std::to_string(size);
    expected.insert("share/icons/hicolor/" + side + "x" + side + "/apps/quillhaven.png");
  }
  EXPECT_EQ(FilesBelow(Prefix()), expected);

  const fs::path game = Prefix() / "lib/quillhaven";
  for (const std::string& file : gameFiles) {
    if (file != "quillhaven") {
      EXPECT_EQ(ReadFileBytes(game / file), ReadFileBytes(built / file)) << file;
    }
  }
  EXPECT_EQ(::access((game / "quillhaven").c_str(), X_OK), 0);
  EXPECT_EQ(::access((Prefix() / "bin/quillhaven").c_str(), X_OK), 0);

  for (const int size : iconSizes) {
    const std::string side = std::to_string(size);
    const fs::path file = Prefix() / "share/icons/hicolor" / (side + "x" + side) / "apps/quillhaven.png";
    const auto icon = platform::ReadImageInfo(ReadFileBytes(file));
    ASSERT_TRUE(icon.has_value()) << size;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
  }

  // The desktop entry starts the launcher on the PATH and names the icons installed.
  const fs::path entry = Prefix() / "share/applications/quillhaven.desktop";
  EXPECT_EQ(EntryValue(entry, "Exec"), "quillhaven");
  EXPECT_EQ(EntryValue(entry, "Icon"), "quillhaven");
}

// The game reads its files from the current folder: the launcher finds the
// game folder wherever it is started from, and the game gets to its frames
// with its window icon.
TEST_F(InstallTest, TheLauncherStartsTheInstalledGameFromAnotherFolder) {
  ChildProcess game(Prefix() / "bin/quillhaven", {}, root_.Path(), environment_);
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitFor("Frame loop - first frame")) << game.Output();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitExit(), 0) << game.Output();
  EXPECT_EQ(game.Output().find("window icon"), std::string::npos) << game.Output();
}

}  // namespace
