#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/AppState.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/MenuBox.h"
#include "platform/Files.h"
#include "tests/program/GameRun.h"
#include "tests/program/ScenarioSteps.h"
#include "tests/program/TownSteps.h"
#include "tests/support/GameFiles.h"
#include "town/DeskIds.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// The real game killed with SIGKILL in the middle of a level, once while it
// plays and once while it writes the player's slot, and started again: the
// profile loads and the level resumes from its last save point each time.
namespace {

using namespace town_steps;

namespace fs = std::filesystem;

constexpr std::int32_t kEmptyHomePlot = 5;
constexpr std::int32_t kPreFabHome1 = 7;
// A child with much to do in the sanitizer build, on a busy machine.
constexpr std::chrono::minutes kChildLimit{5};
// The slot written in pieces, the kill between the first and the second.
constexpr std::size_t kWriteChunk = 256;
constexpr int kKillAtWrite = 2;

// How a child's run ended.
struct ChildEnd {
  bool exited = false;
  int code = -1;    // when it exited
  int signal = 0;   // when a signal ended it
};

// One start of the game in a child process, a fork of this one, as a second
// start on the player's machine: what the steps find there is checked there,
// and the child exits 1 when a check failed, 0 otherwise; it may also be
// killed. The test's process is not touched by what the child does.
ChildEnd RunInAChild(GameRun& run) {
  std::fflush(nullptr);
  std::cout.flush();
  const pid_t pid = ::fork();
  if (pid == 0) {
    run.Run();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  EXPECT_GT(pid, 0) << "no fork";
  ChildEnd end;
  if (pid <= 0) {
    return end;
  }
  const auto deadline = std::chrono::steady_clock::now() + kChildLimit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the child did not end in time";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return end;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : -1;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

void KillThisProcess() { ::kill(::getpid(), SIGKILL); }

// The kill in the slot's write: the slot's temporary file is written a
// piece at a time, and the process dies before its second piece.
int gSlotTemporary = -1;
int gSlotWrites = 0;

int MakeTemporary(char* pattern) {
  const int fd = ::mkstemp(pattern);
  if (fs::path(pattern).filename().string().starts_with("." + SlotFileName(1) + ".")) {
    gSlotTemporary = fd;
  }
  return fd;
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  if (fd == gSlotTemporary && ++gSlotWrites == kKillAtWrite) {
    KillThisProcess();
  }
  return ::write(fd, data, std::min(size, kWriteChunk));
}

void KillInTheNextSlotWrite() {
  platform::AtomicWriteCalls calls = platform::SystemAtomicWriteCalls();
  calls.makeTemporary = MakeTemporary;
  calls.write = Write;
  platform::SetAtomicWriteCalls(calls);
}

// The slot's temporaries in its folder: a write that did not end.
int SlotTemporaries(const GameFolder& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder.SlotFile(1).parent_path())) {
    count += entry.path().filename().string().starts_with("." + SlotFileName(1) + ".") ? 1 : 0;
  }
  return count;
}

// The level as the last save point left it.
struct SavePoint {
  float progress = 0.0f;
  float money = 0.0f;
  std::int32_t day = 0;
};

float PlotProgress() { return Town().lotsById.at(kEmptyHomePlot)->GetActionProgress(); }

// A start after the first: the player's profile loads, with no name to ask
// for, and the eastern suburbs resume from the save point: the home going up
// from where it stood, the money and the day as they were.
void StartAgainAndResume(GameRun& run, const SavePoint& saved, const std::string& after) {
  run.WaitUntil("the main menu", MainMenuShows, 2 * GameRun::kDefaultWait)
      .Wait(2)
      .Check("the profile loaded", [](Screen&) {
        EXPECT_EQ(gPlayerName, u"Ada");
        EXPECT_FALSE(gSlotLoadFailed);
        EXPECT_EQ(CurrentBox(), nullptr) << "a box on the main menu";
        EXPECT_EQ(gVariableStore->GetTag(u"campaign_restore_game"), 1);
      });
  PlayToTheEasternSuburbs(run);
  run.Check("resumed from the save point", [&saved, after](Screen& screen) {
    screen.Save("resumed " + after);
    EXPECT_TRUE(Town().lotsById.at(kEmptyHomePlot)->IsUnderConstruction());
    // Not the time played after the save point: the fade-in holds the work.
    EXPECT_NEAR(PlotProgress(), saved.progress, 0.02f);
    EXPECT_EQ(Town().GetMoney(), saved.money);
    EXPECT_EQ(Town().GetCurrentDay(), saved.day);
  });
}

// Played on after the resume, far past the save point.
void PlayOn(GameRun& run, const SavePoint& saved) {
  run.Wait(16).Check("played on", [&saved](Screen&) { EXPECT_GT(PlotProgress(), saved.progress + 0.06f); });
}

// A build left for the main menu is the save point; a start that resumes it
// is killed while it plays on, the next one while it writes the slot on its
// way out (a clean quit is a save point): each start after a kill finds the
// profile and the level as the save point left them, and the last one plays
// the build on.
TEST(ResumeKill, AGameKilledAfterResumingOrWhileItSavesResumesFromItsLastSavePoint) {
  GameFolder folder;
  SavePoint saved;
  {
    GameRun first(folder);
    StartAsTheFirstPlayer(first, "Ada");
    PlayToTheEasternSuburbs(first);
    StartFromTheDesk(first, kEmptyHomePlot,
                     {kBuildButton, kBuildResidentialButton, kBuildPreFabHomeButton, kBuildPreFabHome1Button});
    first.WaitUntil("building", [](Screen&) { return Town().lotsById.at(kEmptyHomePlot)->IsUnderConstruction(); })
        .Wait(10)
        .Then("Escape", PressEscape)
        .WaitUntil("the in-game menu", [](Screen& screen) { return BoxShows(screen, kInGameMenuBox); })
        .Check("the level as left", [&saved](Screen&) {
          saved = {PlotProgress(), Town().GetMoney(), Town().GetCurrentDay()};
          EXPECT_GT(saved.progress, 0.0f);
        })
        .Click("quit", [] { return BoxButton(CMenuBox::kQuitButton); })
        .WaitUntil("the main menu", MainMenuShows)
        .Then("the window is closed", [](Input& input) { input.Close(); });
    ASSERT_EQ(first.Run(), 0);
  }
  {
    GameRun resumed(folder);
    StartAgainAndResume(resumed, saved, "after leaving");
    PlayOn(resumed, saved);
    resumed.Then("killed while it plays", [](Input&) { KillThisProcess(); });
    const ChildEnd end = RunInAChild(resumed);
    ASSERT_FALSE(end.exited) << "exit code " << end.code;
    ASSERT_EQ(end.signal, SIGKILL);
  }
  {
    GameRun resumedAgain(folder);
    StartAgainAndResume(resumedAgain, saved, "after the kill while playing");
    PlayOn(resumedAgain, saved);
    resumedAgain.Then("the window closed, killed in the slot's write", [](Input& input) {
      KillInTheNextSlotWrite();
      input.Close();
    });
    const ChildEnd end = RunInAChild(resumedAgain);
    ASSERT_FALSE(end.exited) << "exit code " << end.code;
    ASSERT_EQ(end.signal, SIGKILL);
    EXPECT_EQ(SlotTemporaries(folder), 1) << "the kill did not land in the slot's write";
  }
  GameRun last(folder);
  StartAgainAndResume(last, saved, "after the kill in the write");
  PlayOn(last, saved);
  last.Check("the pre-fab home still going up", [](Screen&) {
    EXPECT_TRUE(Town().lotsById.at(kEmptyHomePlot)->IsUnderConstruction());
    EXPECT_EQ(Town().lotsById.at(kEmptyHomePlot)->GetStructure(), kPreFabHome1);
  });
  QuitFromTheDistrict(last);
  EXPECT_EQ(last.Run(), 0);
}

}  // namespace
