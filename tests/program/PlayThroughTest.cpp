/*
 * Tests play-through scripts in two ways: the reader's errors are checked without starting the
 * game, and whole scripts are played to their end. Reading queues steps on a PlayThrough and
 * returns its errors as text, an empty list meaning that the script was accepted. Run() then hands
 * over the game run, on which C++ checks can be queued between script steps, and that run's own
 * Run() plays the queue and returns 0 on success. Each test makes its GameFolder before the
 * PlayThrough that uses it, so the folder outlives it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desk/QuillhavenDesk.h"
#include "tests/program/PlayThrough.h"
#include "tests/program/PlayThroughParts.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

namespace fs = std::filesystem;

std::string Listed(const std::vector<std::string>& errors) {
  std::string text;
  for (const std::string& error : errors) {
    text += error + "\n";
  }
  return text;
}

// The script read whole, then played against the game from a fresh game folder.
void Play(const GameFolder& folder, const char* script) {
  PlayThrough play(folder);
  const std::vector<std::string> errors = play.Read(PlayThroughFolder() / script);
  // A failed ASSERT returns from this helper alone, which is enough to keep a script with errors
  // from being played.
  ASSERT_TRUE(errors.empty()) << Listed(errors);
  EXPECT_EQ(play.Run().Run(), 0);
}

// A line the reader refuses, and what it says of it.
struct BadLine {
  // The test adds a trailing "# why", so the bare "type" also shows that a comment does not count
  // as the step's text.
  const char* line;
  // Looked for anywhere in the message, so a fragment such as "does not fit" will do.
  const char* error;
};

TEST(PlayThroughReader, EveryRefusedLineIsNamedByItsFileAndLine) {
  const BadLine cases[] = {
      {"dance", "unknown step 'dance'"},
      {"click lot five", "a lot is named by its number"},
      {"click the lot", "clicks are 'click lot <id>'"},
      {"click at 10", "clicks are"},
      {"press BUTTON_NO_SUCH", "'press' needs a desk button's token or number"},
      {"tab NO_TAB", "'tab' needs a desk tab's token"},
      {"wait", "waits need a number of frames or 'until <condition>'"},
      {"wait until", "waits need"},
      {"wait until lunch", "unknown condition 'lunch'"},
      {"wait until lot 5 asleep", "condition 'lot 5 asleep' does not fit lot <id> idle|empty or lot <id> holds"},
      {"wait until lot 5 holds NO_STRUCTURE", "does not fit"},
      {"wait until district five", "condition 'district five' does not fit district <number>"},
      {"wait until day 3 within 30", "'within' needs seconds, as 'within 30s'"},
      {"fast 20", "fast waits need 'until <condition>'"},
      {"answer score", "'answer' needs a box and its button"},
      {"answer score quit", "the box 'score' has no button 'quit'"},
      {"answer lunch ok", "'answer' needs a box and its button"},
      {"key f1", "keys are return, escape, space and pause"},
      {"type", "'type' needs the text"},
      {"save", "'save' needs the frame's name"},
      {"remember slot", "'remember slot <number>'"},
      {"expect slot one cur_level = 2", "'expect slot' needs the slot's number"},
      {"expect slot 1 cur_level is 2", "a value is checked by"},
      {"expect slot 1 cur_level >= two", "'>=' needs a number"},
      {"expect slot 1 unchanged but sb1_", "may end 'except <prefix> ...'"},
      {"expect town weather = fine", "the town's values are"},
      {"expect money = 5", "'expect slot <number> ...' or 'expect town <value> ...'"},
      {"meanwhile answer menu quit", "'meanwhile answer <box> ok|cancel'"},
      {"meanwhile press BUTTON_BACK", "'meanwhile answer <box> ok|cancel'"},
      {"include", "'include' names one file"},
      {"include no_such_script.txt", "no script no_such_script.txt"},
  };
  GameFolder folder;
  for (const BadLine& bad : cases) {
    // A new reader for each case, so that none depends on what an earlier bad line left behind.
    PlayThrough play(folder);
    // A good line and a comment first: the bad one is the third.
    const std::vector<std::string> errors =
        play.ReadText("bad.txt", std::string("wait 2\n  # a comment\n") + bad.line + "   # why\nwait 1\n");
    // Exactly one error also shows that the good lines around the bad one raise none. The check
    // must stop the test, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << bad.line << "\n" << Listed(errors);
    EXPECT_TRUE(errors[0].starts_with("bad.txt:3: ")) << errors[0];
    EXPECT_NE(errors[0].find(bad.error), std::string::npos) << bad.line << " gave: " << errors[0];
  }
}

TEST(PlayThroughReader, AnIncludedFilesErrorsNameThatFileAndItsLine) {
  GameFolder folder;
  const fs::path scripts = folder.Root() / "scripts";
  fs::create_directories(scripts);
  std::ofstream(scripts / "inner.txt") << "wait 1\n\nhop\n";
  std::ofstream(scripts / "outer.txt") << "include inner.txt\nskip\n";
  std::ofstream(scripts / "loop.txt") << "include loop.txt\n";
  PlayThrough play(folder);
  EXPECT_EQ(play.Read(scripts / "outer.txt"),
            (std::vector<std::string>{"inner.txt:3: unknown step 'hop'", "outer.txt:2: unknown step 'skip'"}));
  // The same reader again: the two errors of the earlier read must not come back in this result.
  const std::vector<std::string> loop = play.Read(scripts / "loop.txt");
  ASSERT_EQ(loop.size(), 1u) << Listed(loop);
  EXPECT_NE(loop[0].find("loop.txt:1: includes go deeper than"), std::string::npos) << loop[0];
  // A file that cannot be opened has no line to name, so its message carries the file name alone.
  EXPECT_EQ(play.Read(scripts / "missing.txt"), std::vector<std::string>{"missing.txt: cannot be read"});
}

// Every script of the demo reads without an error, before any is played.
TEST(PlayThroughReader, TheDemosScriptsAllRead) {
  GameFolder folder;
  int scripts = 0;
  for (const auto& entry : fs::directory_iterator(PlayThroughFolder())) {
    if (entry.path().extension() != ".txt") {
      continue;
    }
    PlayThrough play(folder);
    const std::vector<std::string> errors = play.Read(entry.path());
    EXPECT_TRUE(errors.empty()) << Listed(errors);
    ++scripts;
  }
  // Without a lower bound, a folder with no scripts would pass with nothing checked.
  EXPECT_GE(scripts, 5);
}

// The steps find a lot where its picture stands now: the district's lots
// moved after the scene placed them are still clicked, and the desk's row
// follows them.
TEST(PlayThrough, AMovedLotIsClickedWhereItsPictureNowStands) {
  GameFolder folder;
  PlayThrough play(folder);
  // Each call adds to the same queue, so script text and C++ checks play in the order they are
  // written here.
  const auto read = [&play](std::string_view text) {
    const std::vector<std::string> errors = play.ReadText("moved.txt", text);
    EXPECT_TRUE(errors.empty()) << Listed(errors);
  };
  read("include new_profile.txt\ninclude to_the_eastern_suburbs.txt\ntalk\nanswer clue ok\n");
  // The body runs during play, once the steps before it have built the district, so the town is
  // looked up inside it.
  play.Run().Check("every lot moved 60 right and 30 down", [](Screen&) {
    for (CLot* lot : playthrough::Town()->lots) {
      lot->position.x += 60.0f;
      lot->position.y += 30.0f;
    }
  });
  // Two frames pass with the lots in their new places before the click looks for lot 5.
  read("wait 2\nclick lot 5\npress BUTTON_STRUCTURE_BUILD\nsave moved lots\n");
  play.Run().Check("the empty plot chosen, its kinds shown", [](Screen&) {
    CQuillhaven& town = *playthrough::Town();
    EXPECT_EQ(town.selectedLot, town.lotsById.at(5));
    EXPECT_TRUE(playthrough::DeskButtonPlace(7).has_value());  // homes
  });
  read("close\n");
  // Everything queued above is played here, in one run.
  EXPECT_EQ(play.Run().Run(), 0);
}

// The campaign from a new profile, every level won by play as its script
// says, the slot read after each.
TEST(PlayThrough, TheCampaignFromANewProfileWinsEveryLevel) {
  GameFolder folder;
  Play(folder, "campaign.txt");
}

TEST(PlayThrough, ALevelRestartedFromTheMenuBeginsAgain) {
  GameFolder folder;
  Play(folder, "restart_from_menu.txt");
}

TEST(PlayThrough, ALevelReplayedFromTheScoreBoxBeginsAgainAndKeepsItsWin) {
  GameFolder folder;
  Play(folder, "replay_from_score_box.txt");
}

// Each sandbox has a test and a folder of its own, so neither starts from the other's saves.
TEST(PlayThrough, TheFirstSandboxChangesNoCampaignState) {
  GameFolder folder;
  Play(folder, "sandbox_1.txt");
}

TEST(PlayThrough, TheSecondSandboxChangesNoCampaignState) {
  GameFolder folder;
  Play(folder, "sandbox_2.txt");
}

TEST(PlayThrough, ASecondProfilesPlayLeavesTheFirstsSlotUntouched) {
  GameFolder folder;
  Play(folder, "second_profile.txt");
}

}  // namespace
