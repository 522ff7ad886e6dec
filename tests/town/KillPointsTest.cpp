// Kills at every save point of a level: what the next start makes of the
// profile slot a killed game leaves behind. The slot file is written whole or
// not at all (the program's kill test shows it), so a kill leaves the file of
// the last save point; it is loaded into a fresh store and the district
// started, as the next run of the game would.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/script/VariableStore.h"
#include "tests/support/GameFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/ShellState.h"
#include "tests/support/TownStage.h"
#include "town/Lot.h"

namespace {

constexpr std::int32_t kPreFabHome1 = 7;
constexpr std::int16_t kSlot = 1;

std::string KillLots() {
  return LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 160, 100, "Empty Residential") +
         LotText(3, 220, 100, "Empty Residential");
}

class KillPointsTest : public ::testing::Test {
 protected:
  KillPointsTest() {
    gPlayerName = u"Ann";
    gSettings.slot = kSlot;
    gSlotLoadFailed = false;
  }
  ~KillPointsTest() override {
    stage_.manager.UnloadCurrentScene();
    ResetShellState();
  }

  std::filesystem::path SlotPath() const { return SlotFileUnder(stage_.stage.Folder().Path(), kSlot); }
  // The slot file as a kill now would leave it.
  std::vector<std::uint8_t> Kill() const { return ReadFileBytes(SlotPath()); }
  // The next run: the killed game's slot file, loaded into a fresh store, and the district started.
  CQuillhaven& RunFrom(const std::vector<std::uint8_t>& slot) {
    stage_.manager.UnloadCurrentScene();
    std::ofstream(SlotPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(slot.data()), static_cast<std::streamsize>(slot.size()));
    gVariableStore->Clear();
    EXPECT_TRUE(gVariableStore->LoadSlot(kSlot));
    stage_.manager.LoadScene(u"test");
    return *stage_.Town();
  }
  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }
  // A level played on: money spent, an upgrade bought, a home begun.
  void Play(CQuillhaven& town) {
    town.fvars[fMoney] = 777.0f;
    town.districtUpgradeBought[4] = true;
    Lot(2).StartConstruction(kPreFabHome1);
  }
  // Whether the town stands as Play left it, or as the level's first start.
  bool AsPlayed(CQuillhaven& town) {
    const bool played = town.fvars[fMoney] == 777.0f;
    EXPECT_EQ(town.districtUpgradeBought[4], played);
    EXPECT_EQ(Lot(2).IsUnderConstruction(), played);
    EXPECT_TRUE(town.districtUpgradeBought[1]);  // bought before the level, kept throughout
    return played;
  }

  ScopedRecordingDesk desk_;
  TownStage stage_;
};

TEST_F(KillPointsTest, EachSavePointIsWhatTheNextStartFinds) {
  stage_.PackTown(KillLots());
  gVariableStore->SetTag(u"d_5_district_upgrade_purchased_1", 1);
  stage_.manager.LoadScene(u"test");

  // The first start: its slot holds the district's upgrades and the level anew.
  const std::vector<std::uint8_t> firstStart = Kill();
  EXPECT_FALSE(AsPlayed(RunFrom(firstStart)));
  // Mid-level: nothing is written while the level runs, so a kill finds the first start.
  Play(*stage_.Town());
  EXPECT_FALSE(AsPlayed(RunFrom(Kill())));

  // Left: the level as played, resumed; then the resumed start's own slot
  // resumes it again, twice running.
  Play(*stage_.Town());
  stage_.manager.UnloadCurrentScene();
  const std::vector<std::uint8_t> left = Kill();
  EXPECT_TRUE(AsPlayed(RunFrom(left)));
  EXPECT_TRUE(AsPlayed(RunFrom(Kill())));
  EXPECT_TRUE(AsPlayed(RunFrom(Kill())));

  // Restarted: the restart, and the restarted level's own start, give the
  // first start, never the abandoned attempt.
  stage_.Town()->RestartLevel();
  stage_.manager.UnloadCurrentScene();
  EXPECT_FALSE(AsPlayed(RunFrom(Kill())));
  EXPECT_FALSE(AsPlayed(RunFrom(Kill())));

  // Won: the played district is the district's lasting state and the level
  // is not resumed.
  Play(*stage_.Town());
  stage_.Town()->SavePlayerProgress();
  stage_.manager.UnloadCurrentScene();
  CQuillhaven& next = RunFrom(Kill());
  EXPECT_EQ(next.fvars[fMoney], 20000.0f);
  EXPECT_TRUE(next.districtUpgradeBought[4]);
  EXPECT_TRUE(Lot(2).IsUnderConstruction());
  EXPECT_EQ(next.GetDistrictVisitCount(), 2);
}

// A slot that failed to load is never written over: not by a level's start,
// nor by leaving it.
TEST_F(KillPointsTest, ASlotThatFailedToLoadIsNotWrittenOver) {
  stage_.PackTown(KillLots());
  const std::vector<std::uint8_t> damaged = {'E', 'M', 'A', 'N', 1, 2, 3};
  std::filesystem::create_directories(SlotPath().parent_path());
  std::ofstream(SlotPath(), std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()), 7);
  gSlotLoadFailed = true;
  LogCapture log;
  stage_.manager.LoadScene(u"test");
  Play(*stage_.Town());
  stage_.manager.UnloadCurrentScene();
  EXPECT_EQ(Kill(), damaged);
  EXPECT_TRUE(log.Contains("could not be loaded, not saving over it"));
}

}  // namespace
