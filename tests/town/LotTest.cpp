/*
 * Drives CLot through scene loading, its saved state string, daily figures, the smart grid,
 * highlights, clicks and drawing, on small scenes with made-up pictures. The LotRecord tests
 * compile a scene text, in places patch its bytes, and read the lot back through CScene. The
 * LotTest fixture instead starts a town on a LotStage; many of its tests write a SavedLot as text,
 * restore it into a lot already on the stage and compare what that lot then reports. A restore
 * changes the stage's own lot, so the order of steps within a test counts. StructureGroup and
 * CLotSubject are tried without a scene.
 */
#include "town/Lot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources/AssetProblems.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LotStage.h"
#include "tests/support/RecordingTownDesk.h"
#include "town/GameEvents.h"

namespace {

using Flag = CLot::StateFlag;

// A district-5 town on one scene of lots.
class LotTest : public ::testing::Test {
 protected:
  // Has to run before Lot or Restored, which look the lots up on the stage. A test that checks an
  // overlay or a placement picture passes its own entries, and these must then include the
  // animation frames, since they replace the default four.
  void Start(const std::string& lots, ArchiveEntries entries = AnimationFrames(4)) {
    stage_.Start(lots, std::move(entries));
  }
  CLot& Lot(std::int32_t id) { return stage_.Lot(id); }
  // The reference is to the stage's own lot, not to a fresh one: a second restore of the same id
  // changes what an earlier reference shows.
  CLot& Restored(std::int32_t id, const std::u16string& text) { return stage_.Restored(id, text); }

  LotStage stage_;
};

// The scene file's record: the count says how many of the three fields are
// read, and 0 reads them all.
TEST(LotRecord, TheCountSaysHowManyFieldsAreRead) {
  // The scene text has no way here to state the count, so the scene is compiled whole and the
  // count is then overwritten in the bytes.
  const auto lotWithCount = [](std::uint16_t count) {
    std::vector<std::uint8_t> bytes = CompileSceneText(
        "object LOTX\n  flags Occupied Commercial\n  structure OLD_SHOP_1\n  lotId 7\nend\nobject 2DOB\nend\n");
    // The record named LOTS in a scene text lies in the compiled bytes with its four letters
    // reversed.
    const std::uint8_t tag[] = {'S', 'T', 'O', 'L'};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag));
    // The 16-bit count follows the four tag bytes. It is copied bytewise because that place in the
    // vector need not be aligned for a 16-bit read.
    std::memcpy(&*(at + 4), &count, sizeof count);
    return bytes;
  };
  const struct {
    std::uint16_t count;
    std::int32_t structure;
    // A field beyond the count keeps its default: count 1 reads the flags alone, so structure and
    // id stay 0; count 2 adds structure 23 but no id. Count 5, more than there are fields, reads
    // the same as 3.
    std::int32_t lotId;
  } cases[] = {{0, 23, 7}, {1, 0, 0}, {2, 23, 0}, {3, 23, 7}, {5, 23, 7}};
  SceneStage stage;
  ArchiveEntries entries;
  for (const auto& c : cases) {
    entries.push_back({FormatW(u"scenes\\count%d.qvf", c.count), lotWithCount(c.count)});
  }
  stage.SetArchives(entries);
  for (const auto& c : cases) {
    CScene scene;
    ASSERT_TRUE(scene.Load(FormatW(u"scenes\\count%d.qvf", c.count))) << c.count;
    // The plain object after the lot has to load too, which shows that a count other than 3 does
    // not throw the reader off the objects that follow.
    ASSERT_EQ(scene.Objects().Count(), 2u) << c.count;
    const auto* lot = dynamic_cast<const CLot*>(scene.Objects().Objects().front().get());
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->GetStructure(), c.structure) << c.count;
    EXPECT_EQ(lot->LotId(), c.lotId) << c.count;
    // Structure 23 belongs to group 9; with the structure field unread there is no group, which is
    // -1.
    EXPECT_EQ(lot->GetGroup(), c.structure == 0 ? -1 : 9) << c.count;
    EXPECT_TRUE(lot->IsCommercial()) << c.count;
    EXPECT_FALSE(lot->IsResidential()) << c.count;
    // The scene text names no idle flag, so reading the record is what sets it, even when the
    // count stops after the flags.
    EXPECT_TRUE(lot->IsIdle()) << c.count;
  }
}

TEST(LotRecord, WithoutItsRecordALotKeepsItsDefaultsAndIsNotIdle) {
  SceneStage stage;
  // The lot's object is there but its LOTS record is left out, so what the checks below see comes
  // from the constructor and not from the file.
  stage.SetArchives({{u"scenes\\none.qvf", CompileSceneText("object LOTX\n  omit LOTS\nend\nobject 2DOB\nend\n")}});
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\none.qvf"));
  ASSERT_EQ(scene.Objects().Count(), 2u);
  const auto& lot = dynamic_cast<const CLot&>(*scene.Objects().Objects().front());
  EXPECT_TRUE(lot.IsEmpty());
  EXPECT_TRUE(lot.IsResidential());
  // Differs from a lot whose record was read: there the load sets idle, here nothing does.
  EXPECT_FALSE(lot.IsIdle());
  EXPECT_EQ(lot.GetGroup(), -1);
  EXPECT_EQ(lot.position.x, 512.0f);
}

// Any byte but 0 sets a flag; idle is set whatever the block says; a
// structure past 58 is read as none and reported, as is a lot of two kinds.
TEST(LotRecord, TheBlockSetsFlagsAndABadStructureReadsNone) {
  std::vector<std::uint8_t> bytes =
      CompileSceneText("object LOTX\n  flags Residential District\n  structure 99\n  lotId 2\nend\n");
  const std::uint8_t tag[] = {'S', 'T', 'O', 'L'};
  // Six bytes on from the tag, past its 4 bytes and the 2 of the count, the flag block begins, one
  // byte to a flag in StateFlag order.
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag)) + 6;
  at[Flag::Residential] = 7;
  SceneStage stage;
  stage.SetArchives({{u"scenes\\bad.qvf", bytes}});
  std::vector<std::u16string> problems;
  // The listener writes into a local vector, so the previous one is put back as soon as the scene
  // is loaded. Problems of other sorts are passed over, so that the comparison below sees bad data
  // alone.
  const auto previous = SetAssetProblemListener([&problems](AssetProblem problem, std::u16string_view what, const std::optional<AssetPlace>&) {
    if (problem == AssetProblem::kBadData) {
      problems.emplace_back(what);
    }
  });
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\bad.qvf"));
  SetAssetProblemListener(previous);
  const auto& lot = dynamic_cast<const CLot&>(*scene.Objects().Objects().front());
  EXPECT_EQ(lot.GetStateFlags()[Flag::Residential], true);
  EXPECT_TRUE(lot.IsDistrict());
  EXPECT_TRUE(lot.IsIdle());
  EXPECT_EQ(lot.GetStructure(), 0);
  EXPECT_EQ(lot.GetGroup(), -1);
  // The comparison fixes the order too: the structure is reported before the kinds. The count of 2
  // comes from Residential and District both being set.
  EXPECT_EQ(problems, (std::vector<std::u16string>{u"lot 2: structure 99 is none of 0 to 58",
                                                   u"lot 2: 2 kind flags, not one"}));
}

// The rows take the edges of groups, where a slip by one would show: 6 is still in group 0 and 7
// is in group 1. Numbers on either side of 1 to 58, such as 0, 59 and -3, give -1.
TEST(LotStructures, EachStructureHasItsGroup) {
  const struct {
    std::int32_t structure;
    std::int32_t group;
  } cases[] = {{0, -1}, {1, 0},   {6, 0},   {7, 1},   {13, 3},  {14, 4},  {15, 5},  {21, 7},  {22, 8},
               {23, 9}, {40, 14}, {41, 15}, {45, 19}, {46, 20}, {51, 21}, {52, 22}, {54, 22}, {55, 23},
               {56, 24}, {57, 25}, {58, 26}, {59, -1}, {-3, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CLot::StructureGroup(c.structure), c.group) << c.structure;
  }
}

// The example of a saved lot: an idle residential lot 3 holding structure 1.
TEST_F(LotTest, AnIdleOldHomeIsSavedAsTheExampleSays) {
  Start(LotText(3, 100, 100, "Occupied Residential", "OLD_HOME_1"));
  // The first argument is the district and becomes part of the key, before the lot's id: district
  // 5 and lot 3 give l_5_3_lot_state.
  Lot(3).SaveState(5, false);
  std::u16string saved;
  ASSERT_TRUE(gVariableStore->GetState(u"l_5_3_lot_state", &saved));
  EXPECT_EQ(ToUtf8(saved),
            "3:2:2:1:1:1:2:1:4:3:1:2:2:1:1:1:1:1:1:1:1:1:2:1:1:1:1:1:1:1:1:1:1:1:1:1:0.000000:0.000000:-1");
  // With true the state goes under the same key with snap_ in front, so a snapshot and the
  // ordinary state can stand side by side in the store.
  Lot(3).SaveState(5, true);
  EXPECT_TRUE(gVariableStore->HasState(u"snap_l_5_3_lot_state"));
}

// Each kind of work comes back as it was saved, with its animations where
// they stood, and is saved again the same.
TEST_F(LotTest, EveryWorkRoundTripsThroughTheStore) {
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 200, 100, "Empty District") +
        LotText(3, 300, 100, "Occupied Facility", "SOLAR_FACILITY"));
  // An upgrade carries one playback, a construction or a demolition two, and an idle lot none; a
  // string with fewer than its flags call for would not be restored. A playback is a frame and a
  // state: {2, 1} is frame 2 running forward, {3, 2} is frame 3 running backward.
  const struct {
    const char* what;
    std::int32_t id;
    SavedLot saved;
  } cases[] = {
      {"idle", 1, Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle})},
      {"upgrading", 1, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded}), [](SavedLot& s) {
         s.upgrade = 1;
         s.grid = 2;
         s.level = 17;
         s.sound = 3;
         s.upgrades = {5};
         s.workTime = 2.5f;
         // The rate is 255 divided by the work's seconds: 255 / 6 = 42.5 for an upgrade. Below,
         // 255 / 20 = 12.75 is the recycling centre's and 255 / 5 = 51 a demolition's.
         s.workRate = 42.5f;
         s.playbacks = {{2, 1}};
       })},
      {"painting", 1,
       With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded, Flag::BeingPainted}), [](SavedLot& s) {
         // Painting is an upgrade with a second flag, so it sets both flags, names the paint
         // upgrade 4 and adds a colour, yet still has a single playback.
         s.paint = 4;
         s.upgrade = 4;
         s.upgrades = {1};
         s.workTime = 1.0f;
         s.workRate = 42.5f;
         s.playbacks = {{0, 1}};
       })},
      {"building", 2, With(Saved(55, {Flag::Occupied, Flag::District, Flag::UnderConstruction}), [](SavedLot& s) {
         s.sound = 4;
         s.workTime = 3.25f;
         s.workRate = 12.75f;
         s.playbacks = {{1, 1}, {3, 2}};
       })},
      {"demolishing", 1,
       With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingDemolished}), [](SavedLot& s) {
         s.sound = 5;
         s.workTime = 1.5f;
         s.workRate = 51.0f;
         s.playbacks = {{3, 3}, {2, 2}};
       })},
      {"badly placed", 3, With(Saved(45, {Flag::Occupied, Flag::Facility, Flag::Idle}), [](SavedLot& s) {
         s.grid = 0;
         s.level = 100;
         s.wellPlaced = false;
         s.relocating = true;
       })},
  };
  // The times and rates in the rows are exact in binary and in six decimals, so the two texts can
  // be compared letter by letter without rounding getting in the way.
  for (const auto& c : cases) {
    const std::u16string text = c.saved.Text();
    CLot& lot = Restored(c.id, text);
    EXPECT_EQ(ToUtf8(lot.StateString()), ToUtf8(text)) << c.what;
  }
}

TEST_F(LotTest, AnUpgradeComesBackWithItsOverlayAndItsRecyclingAnimation) {
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1"),
        [] {
          ArchiveEntries entries = AnimationFrames(4);
          entries.push_back({u"scenes\\structure_upgrades\\old_home_1_solar.png", SolidPng(4, 4, 0xFFFFFF00)});
          return entries;
        }());
  SavedLot saved = Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded});
  // Upgrade 1, the solar panels, is under way and not in the list of applied ones. Its overlay has
  // to be there all the same.
  saved.upgrade = 1;
  saved.workTime = 3.0f;
  saved.workRate = 42.5f;
  saved.playbacks = {{2, 1}};
  const CLot& lot = Restored(1, saved.Text());
  EXPECT_TRUE(lot.IsBeingUpgraded());
  EXPECT_FALSE(lot.IsIdle());
  EXPECT_EQ(lot.GetUpgradeInProgress(), 1);
  EXPECT_EQ(lot.GetWorkTime(), 3.0f);
  EXPECT_EQ(lot.GetWorkRate(), 42.5f);
  // The width of 4 is that of the picture put in the archive above, so the overlay was really
  // loaded from there.
  EXPECT_EQ(lot.OverlayImage(CLot::kSolarSlot)->width, 4);
  ASSERT_NE(lot.FrontAnimation(), nullptr);
  EXPECT_EQ(lot.FrontAnimation()->Frame(), 2);
  EXPECT_EQ(lot.FrontAnimation()->State(), C2DAnimation::kForward);
}

TEST_F(LotTest, AConstructionComesBackWithItsGroundAndBothScaffolds) {
  Start(LotText(2, 200, 100, "Empty District ConcreteLot"));
  SavedLot saved = Saved(55, {Flag::Occupied, Flag::District, Flag::ConcreteLot, Flag::UnderConstruction});
  // The order matters: the first playback goes to the back scaffold and the second to the front
  // one. The two differ in frame and direction, so a swap would be noticed.
  saved.playbacks = {{1, 1}, {3, 2}};
  const CLot& lot = Restored(2, saved.Text());
  EXPECT_EQ(lot.OverlayImage(CLot::kGroundSlot)->name, CLot::kConcreteGround);
  ASSERT_NE(lot.BackScaffold(), nullptr);
  ASSERT_NE(lot.FrontAnimation(), nullptr);
  EXPECT_EQ(lot.BackScaffold()->Frame(), 1);
  EXPECT_EQ(lot.BackScaffold()->State(), C2DAnimation::kForward);
  EXPECT_EQ(lot.FrontAnimation()->Frame(), 3);
  EXPECT_EQ(lot.FrontAnimation()->State(), C2DAnimation::kBackward);
}

// A badly placed solar facility comes back with its dark picture and a
// quarter of its energy credits; well placed, with its light one and all.
TEST_F(LotTest, APlacementComesBackWithItsPictureAndItsCredits) {
  ArchiveEntries entries = AnimationFrames(4);
  for (const char16_t* placement : {u"light", u"dark"}) {
    entries.push_back({u"scenes\\structures\\solar_energy_facility_" + std::u16string(placement) + u".png",
                       SolidPng(8, 8, 0xFFFFFF00)});
  }
  Start(LotText(3, 300, 100, "Occupied Facility", "SOLAR_FACILITY"), entries);
  // Both placements are restored into the same lot, the bad one first, so the light picture has to
  // replace the dark one that the first round left.
  for (const bool wellPlaced : {false, true}) {
    SavedLot saved = Saved(45, {Flag::Occupied, Flag::Facility, Flag::Idle});
    saved.wellPlaced = wellPlaced;
    const CLot& lot = Restored(3, saved.Text());
    EXPECT_EQ(lot.IsWellPlaced(), wellPlaced);
    ASSERT_NE(lot.StructureImage(), nullptr);
    EXPECT_EQ(lot.StructureImage()->name, wellPlaced ? u"scenes\\structures\\solar_energy_facility_light.png"
                                                     : u"scenes\\structures\\solar_energy_facility_dark.png");
    // The full 800 credits for a good placement, and 800 / 4 = 200 for a bad one.
    EXPECT_EQ(lot.GetDailyEnergyCredits(), wellPlaced ? 800.0f : 200.0f);
  }
}

// However large the work's numbers, the string stays within a state's 255
// characters, and so it comes back whole.
TEST_F(LotTest, TheWidestStringStaysUnder255Characters) {
  // With 99 frames the last one is number 98, so the two-digit frame used below is still in range
  // and is not reset on restore.
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1"), AnimationFrames(99));
  // Each number is given the widest value it may hold and still be accepted. A larger one would
  // fall back to its default and the string would no longer come back the same.
  SavedLot widest = With(Saved(58, {}), [](SavedLot& s) {
    s.paint = 5;
    s.upgrade = 12;
    s.ecoGarden = 7;
    s.grid = 3;
    s.level = 255;
    s.sound = 10;
    s.relocating = true;
  });
  for (std::size_t flag = 0; flag < CLot::kStateFlagCount; ++flag) {
    widest.flags.push_back(static_cast<Flag>(flag));
  }
  for (std::int32_t upgrade = 0; upgrade < static_cast<std::int32_t>(CLot::kUpgradeCount); ++upgrade) {
    widest.upgrades.push_back(upgrade);
  }
  // The largest float has 39 digits before the point, so with six decimals it takes 46 characters,
  // and the time and the rate together 92.
  widest.workTime = std::numeric_limits<float>::max();
  widest.workRate = std::numeric_limits<float>::max();
  // With the flags of all works set, the string needs the playbacks of each: two for the
  // construction, two for the demolition and one for the upgrade.
  widest.playbacks.assign(5, {98, 3});
  const std::u16string text = widest.Text();
  CLot& lot = Restored(1, text);
  const std::u16string saved = lot.StateString();
  EXPECT_EQ(ToUtf8(saved), ToUtf8(text));
  EXPECT_LT(saved.size(), 255u);
  lot.SaveState(5, false);
  std::u16string stored;
  // Reading the stored copy back shows that the store has not cut it short.
  ASSERT_TRUE(gVariableStore->GetState(CLot::StateKey(5, 1, false), &stored));
  EXPECT_EQ(stored, saved);
}

TEST_F(LotTest, ADamagedStringRestoresNothingOrItsItemsTakeTheirDefaults) {
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1"));
  const std::u16string before = Lot(1).StateString();
  LogCapture log;
  // Short of its items, or short of the animation items its flags call for.
  SavedLot upgrading = Saved(1, {Flag::Occupied, Flag::BeingUpgraded});
  // The upgrade flag calls for one playback and none is given, so this text ends too early
  // although its numbers are good.
  upgrading.upgrade = 1;
  // The three texts go into the same lot one after another, and after each the lot must still give
  // the string it had at the start: a short text is refused whole, not applied up to where it
  // ends.
  for (const std::u16string& text : {std::u16string(u"3:2:2:-1"), std::u16string(), upgrading.Text()}) {
    EXPECT_EQ(ToUtf8(Restored(1, text).StateString()), ToUtf8(before)) << ToUtf8(text);
  }
  EXPECT_TRUE(log.Contains("short of its items"));
  // Out of their ranges: the defaults.
  SavedLot wild = With(Saved(99, {Flag::Occupied, Flag::Residential, Flag::Idle}), [](SavedLot& s) {
    s.group = 40;
    s.paint = 9;
    s.ecoGarden = 12;
    s.grid = 7;
    s.level = 300;
    s.sound = 11;
    s.workTime = -1.0f;
  });
  // This text has its full number of items, so it is taken, and each bad number is replaced on its
  // own. The defaults differ: 0 for the structure, paint, level and time, -1 for the group, eco
  // garden, grid and sound.
  const CLot& lot = Restored(1, wild.Text());
  EXPECT_EQ(lot.GetStructure(), 0);
  EXPECT_EQ(lot.GetGroup(), -1);
  EXPECT_EQ(lot.GetPaintColour(), 0);
  EXPECT_EQ(lot.GetEcoGardenVariant(), -1);
  EXPECT_EQ(lot.GetSmartGrid(), -1);
  EXPECT_EQ(lot.GetSmartGridLevel(), 0);
  EXPECT_EQ(lot.GetActionSound(), -1);
  EXPECT_EQ(lot.GetWorkTime(), 0.0f);
  // An upgrade without its number stands idle.
  SavedLot lost = Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded});
  // The upgrades run from 0 to 12, so 13 is one too many. With no upgrade to finish, the flag, the
  // time and the animation are dropped together, though the string supplied them.
  lost.upgrade = 13;
  lost.workTime = 2.0f;
  lost.workRate = 9.0f;
  lost.playbacks = {{1, 1}};
  const CLot& idle = Restored(1, lost.Text());
  EXPECT_FALSE(idle.IsBeingUpgraded());
  EXPECT_TRUE(idle.IsIdle());
  EXPECT_EQ(idle.GetUpgradeInProgress(), -1);
  EXPECT_EQ(idle.GetWorkTime(), 0.0f);
  EXPECT_EQ(idle.FrontAnimation(), nullptr);
  // A word where a number stands reads 0.
  EXPECT_EQ(Restored(1, u"x" + wild.Text().substr(2)).GetStructure(), 0);
}

TEST_F(LotTest, AMissingStateKeepsTheLotAndItsPicture) {
  Start(LotText(4, 100, 100, "Empty Natural"));
  const std::u16string before = Lot(4).StateString();
  // Nothing was saved for lot 4 in this test, so there is no text to restore from; the lot must
  // keep both its state and the ground picture it was started with.
  Lot(4).RestoreState(5, false);
  EXPECT_EQ(Lot(4).StateString(), before);
  ASSERT_NE(Lot(4).StructureImage(), nullptr);
  EXPECT_EQ(Lot(4).StructureImage()->name, CLot::kNatureGround);
}

TEST_F(LotTest, WhatALotIsFollowsItsGroupAndKind) {
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_FARM_1") +
        LotText(2, 200, 100, "Occupied Residential", "BIO_DYNAMIC_FARM_1") +
        LotText(3, 300, 100, "Occupied Commercial", "SHOP_1") +
        LotText(4, 400, 100, "Occupied Residential", "ZERO_ENERGY_HOME") +
        LotText(5, 500, 100, "Occupied District", "DISTRICT_MASS_TRANSIT"));
  EXPECT_TRUE(Lot(1).IsOldStructure());
  EXPECT_TRUE(Lot(1).IsFarm());
  EXPECT_TRUE(Lot(1).CanBeUpgraded());
  EXPECT_FALSE(Lot(2).IsOldStructure());
  EXPECT_FALSE(Lot(3).IsFarm());
  EXPECT_FALSE(Lot(4).CanBeUpgraded());
  EXPECT_FALSE(Lot(5).CanBeUpgraded());
  EXPECT_FALSE(Lot(5).IsAnimatedStructure());
  // A new farm needs solar panels, the greenculture package, paint, bins and
  // rain water; a new shop upgrades 8 to 12.
  SavedLot farm = Saved(18, {Flag::Occupied, Flag::Residential, Flag::Idle});
  farm.upgrades = {1, 3, 4, 5};
  // Rain water, upgrade 6, is still missing. Upgrade 2 is not needed on a farm, which takes 3 in
  // its place.
  EXPECT_FALSE(Restored(2, farm.Text()).AllUpgradesApplied());
  farm.upgrades.push_back(6);
  EXPECT_TRUE(Restored(2, farm.Text()).AllUpgradesApplied());
  // Lot(2) is the very lot just restored, so the farm's five upgrades are still on it.
  EXPECT_TRUE(Lot(2).HasAnyUpgrade());
  SavedLot shop = Saved(32, {Flag::Occupied, Flag::Commercial, Flag::Idle});
  shop.upgrades = {8, 9, 10, 11, 12};
  EXPECT_TRUE(Restored(3, shop.Text()).AllUpgradesApplied());
  // Going green is upgrade 7 for a shop. A new shop has its full set without it, so the full set
  // does not imply it.
  EXPECT_FALSE(Lot(3).IsGoingGreen());
  shop.upgrades = {7};
  EXPECT_TRUE(Restored(3, shop.Text()).IsGoingGreen());
  // A home that cannot be upgraded does not count as having its full set, even though nothing is
  // left to apply.
  EXPECT_FALSE(Lot(4).AllUpgradesApplied());
}

TEST_F(LotTest, IncomeAndCreditsComeFromTheRecordsAndADistrictLotEarnsNothing) {
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") +
        LotText(2, 200, 100, "Occupied District", "OLD_HOME_1") + LotText(3, 300, 100, "Empty Residential") +
        LotText(4, 400, 100, "Occupied Facility", "HYDRO_FACILITY"));
  EXPECT_EQ(Lot(1).GetDailyIncome(), 40.0f);
  SavedLot panels = Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle});
  panels.upgrades = {1};
  // The old home's 40 and the 10 that its applied solar panels add.
  EXPECT_EQ(Restored(1, panels.Text()).GetDailyIncome(), 50.0f);
  EXPECT_EQ(Lot(1).GetDailyEnergyCredits(), 15.0f);
  // The same structure as on lot 1, so it is the district kind that brings the income down to 0.
  EXPECT_EQ(Lot(2).GetDailyIncome(), 0.0f);
  EXPECT_EQ(Lot(3).GetDailyIncome(), 0.0f);
  EXPECT_EQ(Lot(4).GetDailyEnergyCredits(), 600.0f);
  SavedLot badHydro = Saved(43, {Flag::Occupied, Flag::Facility, Flag::Idle});
  badHydro.wellPlaced = false;
  // A badly placed hydro facility keeps a sixth, 600 / 6 = 100, where the solar one keeps a
  // quarter. A sixth is not exact in binary, hence the comparison with a tolerance.
  EXPECT_FLOAT_EQ(Restored(4, badHydro.Text()).GetDailyEnergyCredits(), 100.0f);
  // A lot without a town earns nothing.
  CLot alone;
  EXPECT_EQ(alone.GetDailyIncome(), 0.0f);
}

TEST_F(LotTest, TheSmartGridGlowsByTheLotsShareAndRefusesEmptyLots) {
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 200, 100, "Empty Residential") +
        LotText(3, 300, 100, "Occupied District Natural", "NATURE_PARK_1") +
        LotText(4, 400, 100, "Occupied Facility", "HYDRO_FACILITY"));
  CLot& home = Lot(1);
  // The level is the share of the scale times 255, cut to a whole number: 40 / 500 * 255 = 20.4
  // gives 20.
  home.SetSmartGrid(1);  // tax: 40 of 500
  EXPECT_EQ(home.GetSmartGrid(), 1);
  EXPECT_EQ(home.GetSmartGridLevel(), 20);
  home.SetSmartGrid(3);  // happiness: -1, below nothing
  EXPECT_EQ(home.GetSmartGridLevel(), 0);
  // 600 / 500 * 255 would be 306, so the level is held at 255.
  Lot(4).SetSmartGrid(0);  // 600 credits of 500
  EXPECT_EQ(Lot(4).GetSmartGridLevel(), 255);
  Lot(4).SetSmartGrid(9);
  EXPECT_EQ(Lot(4).GetSmartGridLevel(), 0);
  // Lot 2 is empty and lot 3 is a district lot, though occupied. Both refuse the grid itself and
  // not just the glow, so the number stays -1.
  for (const std::int32_t id : {2, 3}) {
    Lot(id).SetSmartGrid(2);
    EXPECT_EQ(Lot(id).GetSmartGrid(), -1) << id;
    EXPECT_EQ(Lot(id).GetSmartGridLevel(), 0) << id;
  }
  // Without a scale to divide by there is no glow.
  stage_.Town().data.parameters.Set(u"tax_smart_grid_scale", 0.0f);
  // The level is worked out when a grid is set, so the grid is set again after the scale has
  // changed.
  home.SetSmartGrid(1);
  EXPECT_EQ(home.GetSmartGridLevel(), 0);
}

TEST_F(LotTest, TheHighlightPicturesFollowTheKind) {
  // The structure goes before the kind: lots 4, 5 and 6 are all residential, but the farm and the
  // apartments have highlights of their own, and the empty lot falls back to the one for homes.
  Start(LotText(1, 100, 100, "Empty Commercial") + LotText(2, 200, 100, "Empty District ConcreteLot") +
        LotText(3, 300, 100, "Empty Natural") + LotText(4, 400, 100, "Occupied Residential", "OLD_FARM_1") +
        LotText(5, 500, 100, "Occupied Residential", "ECO_APARTMENTS") + LotText(6, 600, 100, "Empty Residential"));
  const std::u16string folder = u"scenes\\structures\\lot_highlight_";
  EXPECT_EQ(Lot(1).HighlightImage()->name, folder + u"commercial.png");
  EXPECT_EQ(Lot(2).HighlightImage()->name, folder + u"commercial_big.png");
  EXPECT_EQ(Lot(3).HighlightImage()->name, folder + u"broken_lot.png");
  EXPECT_EQ(Lot(4).HighlightImage()->name, folder + u"farm.png");
  EXPECT_EQ(Lot(5).HighlightImage()->name, folder + u"apartments.png");
  EXPECT_EQ(Lot(6).HighlightImage()->name, folder + u"residential.png");
}

// The lot takes clicks on its picture's drawn pixels only, wherever it is shown or not.
TEST_F(LotTest, AHitIsAPixelOfTheLotPicture) {
  Start(LotText(1, 100, 100, "Empty Residential"));
  CLot& lot = Lot(1);
  lot.Hide();
  // The picture is centred on the lot's x of 100, so its left edge lies half a side before that.
  // Its first kTestLotClearColumns columns are transparent.
  const int left = 100 - kTestLotSide / 2;
  // Inside the picture's rectangle but on a clear column, so the click misses. The next two points
  // lie on drawn pixels, the second in the last column, and the fourth is one column past the
  // edge.
  EXPECT_FALSE(lot.HitTest(static_cast<std::int16_t>(left + 2), 100, false, true));
  EXPECT_TRUE(lot.HitTest(static_cast<std::int16_t>(left + kTestLotClearColumns + 2), 100, false, true));
  EXPECT_TRUE(lot.HitTest(static_cast<std::int16_t>(left + kTestLotSide - 1), 100 + 19, false, true));
  EXPECT_FALSE(lot.HitTest(static_cast<std::int16_t>(left + kTestLotSide), 100, false, true));
}

// Hovered, the highlight shows at half alpha; selected, at its own; the old
// home stands in its middle.
TEST_F(LotTest, AnIdleLotDrawsItsHighlightAndItsStructure) {
  Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 200, 100, "Empty Residential"));
  const auto red = [](std::uint32_t argb) { return static_cast<int>(argb >> 16 & 0xFF); };
  // The point x = 115 is on the lot but beside the home, so it shows the highlight or nothing. The
  // alpha byte is masked off, as black is what counts here.
  EXPECT_EQ(stage_.stage.Draw().At(115, 100) & 0xFFFFFF, 0u);
  Lot(1).SetHovered(true);
  const platform::Frame hovered = stage_.stage.Draw();
  // Half alpha over black leaves about half the red, 128; the margin of 2 allows for rounding in
  // the blend.
  EXPECT_NEAR(red(hovered.At(115, 100)), 128, 2);
  EXPECT_EQ(hovered.At(100, 100), kTestHome);
  // The hover is ended first, so that the next frame shows what selection alone does.
  Lot(1).SetHovered(false);
  Lot(1).SetSelected(true);
  Lot(2).SetSelected(true);
  const platform::Frame selected = stage_.stage.Draw();
  EXPECT_EQ(selected.At(115, 100), kTestHighlight);
  EXPECT_EQ(selected.At(100, 100), kTestHome);
  // An empty residential lot has no structure to draw.
  EXPECT_EQ(selected.At(200, 100), kTestHighlight);
}

TEST(LotSubject, ObserversHearInTheOrderTheyCameAndCanGo) {
  std::vector<std::string> log;
  RecordingTownDesk::Tab first(log);
  RecordingTownDesk::Tab second(log);
  CLotSubject subject;
  subject.AddObserver(&first);
  subject.AddObserver(&second);
  // The same observer is added a second time and is not merged with its first entry, so one event
  // makes three calls.
  subject.AddObserver(&first);
  subject.Notify(EVENT_LOT_UPGRADE_FINISHED);
  EXPECT_EQ(log.size(), 3u);
  // One removal takes out both entries of the first observer, leaving the second alone.
  subject.RemoveObserver(&first);
  EXPECT_EQ(subject.Observers(), (std::vector<CLotObserver*>{&second}));
}

}  // namespace
