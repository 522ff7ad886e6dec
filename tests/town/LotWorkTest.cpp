#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/LotStage.h"
#include "tests/support/RecordingTarget.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// The lots' works on a town of the test scene: a construction takes 8
// seconds (the recycling centre and the charging station 20), a demolition 5
// and an upgrade 6.
namespace {

using Flag = CLot::StateFlag;

constexpr float kBuild = 8.0f;
constexpr float kDemolish = 5.0f;
constexpr float kUpgrade = 6.0f;
constexpr float kResearch = 20.0f;

// The street's lots 1 to 5, then 6 a wind facility and 7 a nature park.
std::string WorkLots() {
  return StreetOfLots() + LotText(6, 850, 300, "Occupied Facility", "WIND_FACILITY") +
         LotText(7, 100, 600, "Occupied Natural", "NATURE_PARK_1");
}

// The scaffolds and recycling animation, the rotor's four frames, the park's
// walkers and the pictures the works put up.
ArchiveEntries WorkPictures() {
  ArchiveEntries entries = AnimationFrames(4);
  for (ArchiveEntries part : {NumberedFrames(u"scenes\\anim\\windpow01.png", 4, 16, 16, 0xFFCCCCCC),
                              NumberedFrames(u"scenes\\anim\\park1\\ver1_01.png", 4, 8, 8, 0xFF884422)}) {
    entries.insert(entries.end(), part.begin(), part.end());
  }
  for (const char16_t* name : {u"pre_fab_home_1", u"recycling_center", u"charging_station", u"park1"}) {
    entries.push_back({u"scenes\\structures\\" + std::u16string(name) + u".png", SolidPng(20, 20, 0xFF00FF00)});
  }
  entries.push_back({u"scenes\\structure_upgrades\\old_home_1_solar.png", SolidPng(20, 20, 0xFF0000FF)});
  entries.push_back({u"text\\dialogue.txt", Utf16TextFile(u"talk\tann\tA word with you.\n")});
  return entries;
}

class LotWorkTest : public ::testing::Test {
 protected:
  CQuillhaven& Start() { return stage_.Start(WorkLots(), WorkPictures()); }
  CLot& Lot(std::int32_t id) { return stage_.Lot(id); }
  std::vector<std::string> Events() const { return stage_.desk.log; }

  LotStage stage_;
};

TEST_F(LotWorkTest, EveryWorkIsHeardAtItsStartAndItsEndByEachObserverInTurn) {
  Start();
  CLot& lot = Lot(5);
  lot.StartConstruction(7);
  EXPECT_TRUE(lot.IsUnderConstruction());
  EXPECT_TRUE(lot.GetStateFlags()[Flag::Occupied]);
  EXPECT_FALSE(lot.IsEmpty());
  EXPECT_FALSE(lot.IsIdle());
  EXPECT_EQ(lot.GetGroup(), 1);
  LotStage::Run(lot, kBuild - 0.25f);
  EXPECT_TRUE(lot.IsUnderConstruction());
  lot.Update(0.25f);
  EXPECT_TRUE(lot.IsIdle());
  EXPECT_EQ(lot.GetWorkAlpha(), 255);

  lot.StartUpgrade(CLot::kResidentialSolarPanels, 0);
  LotStage::Run(lot, kUpgrade);
  EXPECT_TRUE(lot.IsIdle());
  EXPECT_EQ(lot.GetUpgradeInProgress(), -1);

  lot.StartDemolition();
  EXPECT_TRUE(lot.IsBeingDemolished());
  EXPECT_EQ(lot.GetStructure(), 7);
  LotStage::Run(lot, kDemolish);
  EXPECT_EQ(lot.GetStructure(), 0);
  EXPECT_EQ(lot.GetGroup(), -1);
  EXPECT_TRUE(lot.IsEmpty());

  // The structure tab was registered first, the witness after the town,
  // which has the desk's buttons brought up to date after a demolition.
  std::vector<std::string> expected;
  for (const int event : {12, 13, 16, 17, 14, 15}) {
    expected.push_back("tab hears " + std::to_string(event));
    if (event == 15) {
      expected.push_back("update buttons");
    }
    expected.push_back("witness hears " + std::to_string(event));
  }
  EXPECT_EQ(Events(), expected);
  const auto& heard = stage_.witness.heard;
  ASSERT_EQ(heard.size(), 6u);
  // The finished upgrade is set and still named; the demolished structure and
  // its group are still there, on a lot that already says empty and idle.
  EXPECT_TRUE(heard[3].upgrades[CLot::kResidentialSolarPanels]);
  EXPECT_EQ(heard[3].upgradeInProgress, CLot::kResidentialSolarPanels);
  EXPECT_EQ(heard[5].structure, 7);
  EXPECT_EQ(heard[5].group, 1);
  EXPECT_TRUE(heard[5].empty);
  EXPECT_TRUE(heard[5].idle);
}

// The district's recycling centre and charging station take a research's
// time; its mass transit and every other structure a build's.
TEST_F(LotWorkTest, AConstructionTakesTheTimeOfItsStructure) {
  Start();
  const struct {
    std::int32_t lot;
    std::int32_t structure;
    float seconds;
  } cases[] = {{2, 55, kResearch}, {2, 56, kBuild}, {2, 57, kResearch}, {5, 7, kBuild}};
  for (const auto& c : cases) {
    CLot& lot = Lot(c.lot);
    lot.StartConstruction(c.structure);
    EXPECT_FLOAT_EQ(lot.GetWorkRate(), 255.0f / c.seconds) << c.structure;
    LotStage::Run(lot, c.seconds - 0.25f);
    EXPECT_TRUE(lot.IsUnderConstruction()) << c.structure;
    lot.Update(0.25f);
    EXPECT_FALSE(lot.IsUnderConstruction()) << c.structure;
    EXPECT_TRUE(lot.IsIdle()) << c.structure;
  }
}

// A box, a conversation or a fade holds the work and its scaffolds while the
// people walk and the rotor turns; under the pause veil nothing moves.
TEST_F(LotWorkTest, AnInterruptionHoldsTheWorkButThePauseHoldsEverything) {
  Start();
  CPopupManager popups;
  CDialogue dialogue;
  RecordingTarget fadeListener;
  const struct {
    const char* what;
    std::function<void()> begin;
    std::function<void()> end;
    bool peopleAndRotorMove;
  } cases[] = {
      {"a box", [&] { popups.ShowBox(9, u"", false); },
       [&] {
         popups.CloseCurrent();
         popups.Update(1.0f);
       },
       true},
      {"a conversation", [&] { dialogue.Start(u"talk"); },
       [&] { dialogue.Close(CDialogue::Saving::kWithoutSaving); }, true},
      {"a fade", [] { gInterfaceManager->StartFade(FadeDirection::kOut, nullptr, 1, 10.0f); },
       [&] {
         gInterfaceManager->StartFade(FadeDirection::kIn, &fadeListener, 255, 0.01f);
         gInterfaceManager->UpdateFade(1.0f);
       },
       true},
      {"the faded-out screen", [] { gInterfaceManager->SetFadedOut(); },
       [&] {
         gInterfaceManager->StartFade(FadeDirection::kIn, &fadeListener, 255, 0.01f);
         gInterfaceManager->UpdateFade(1.0f);
       },
       true},
      {"the pause veil", [&] { popups.Pause(false); },
       [&] {
         popups.Unpause();
         popups.Update(1.0f);
       },
       false},
  };
  CLot& building = Lot(5);
  CLot& rotor = Lot(6);
  CLot& park = Lot(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    building.StartConstruction(7);
    building.Update(0.25f);
    park.SetPeopleAnim(1, 1);
    ASSERT_TRUE(park.PeoplePlaying());
    const float workTime = building.GetWorkTime();
    const std::int16_t scaffold = building.BackScaffold()->Frame();
    const auto* turbine = dynamic_cast<const C2DAnimation*>(rotor.StructureImage());
    ASSERT_NE(turbine, nullptr);
    const std::int16_t blade = turbine->Frame();
    const std::int16_t step = park.PeopleAnimation()->Frame();
    c.begin();
    ASSERT_TRUE(PopupBoxActive() || dialogue.IsActive() ||
                gInterfaceManager->GetFadeDirection() != FadeDirection::kNone);
    for (CLot* lot : {&building, &rotor, &park}) {
      lot->Update(0.3f);
    }
    EXPECT_EQ(building.GetWorkTime(), workTime);
    EXPECT_EQ(building.BackScaffold()->Frame(), scaffold);
    EXPECT_EQ(turbine->Frame() != blade, c.peopleAndRotorMove);
    ASSERT_NE(park.PeopleAnimation(), nullptr);
    EXPECT_EQ(park.PeopleAnimation()->Frame() != step, c.peopleAndRotorMove);
    c.end();
    building.Update(0.25f);
    EXPECT_EQ(building.GetWorkTime(), workTime + 0.25f);
  }
}

// A badly placed rotor stands still; a lot that no town owns holds its work.
TEST_F(LotWorkTest, ABadlyPlacedRotorAndALotWithoutATownStandStill) {
  Start();
  CLot& rotor = Lot(6);
  rotor.SetWellPlaced(false);
  const auto* turbine = dynamic_cast<const C2DAnimation*>(rotor.StructureImage());
  ASSERT_NE(turbine, nullptr);
  const std::int16_t blade = turbine->Frame();
  rotor.Update(0.3f);
  EXPECT_EQ(turbine->Frame(), blade);
  CLot& lot = Lot(5);
  lot.StartConstruction(7);
  lot.SetOwner(nullptr);
  LotStage::Run(lot, 2 * kBuild);
  EXPECT_TRUE(lot.IsUnderConstruction());
  EXPECT_EQ(lot.GetWorkTime(), 0.0f);
  EXPECT_EQ(lot.GetDailyIncome(), 0.0f);
}

TEST_F(LotWorkTest, CancellingEndsEachWorkAsItsOwnRuleSaysAndTellsNoOne) {
  CQuillhaven& town = Start();
  town.data.parameters.Set(u"tax_smart_grid_scale", 400.0f);
  const struct {
    const char* what;
    std::int32_t lot;
    std::function<void(CLot&)> start;
    std::function<void(const CLot&)> expect;
  } cases[] = {
      {"a construction leaves the lot empty", 5, [](CLot& lot) { lot.StartConstruction(7); },
       [](const CLot& lot) {
         EXPECT_TRUE(lot.IsEmpty());
         EXPECT_FALSE(lot.GetStateFlags()[Flag::Occupied]);
         EXPECT_EQ(lot.GetStructure(), 0);
         EXPECT_EQ(lot.GetGroup(), -1);
         EXPECT_EQ(lot.BackScaffold(), nullptr);
         EXPECT_EQ(lot.FrontAnimation(), nullptr);
       }},
      {"a demolition keeps the structure", 1,
       [](CLot& lot) {
         lot.SetSmartGrid(1);
         lot.StartDemolition();
       },
       [](const CLot& lot) {
         EXPECT_EQ(lot.GetStructure(), 1);
         EXPECT_TRUE(lot.GetStateFlags()[Flag::Occupied]);
         EXPECT_FALSE(lot.IsBeingDemolished());
         EXPECT_EQ(lot.BackScaffold(), nullptr);
         EXPECT_EQ(lot.FrontAnimation(), nullptr);
         // 40 of 400.
         EXPECT_EQ(lot.GetSmartGridLevel(), 25);
       }},
      {"an upgrade is not applied", 4, [](CLot& lot) { lot.StartUpgrade(CLot::kCommercialThermalPaint, 2); },
       [](const CLot& lot) {
         EXPECT_FALSE(lot.GetUpgradeFlags()[CLot::kCommercialThermalPaint]);
         EXPECT_FALSE(lot.IsBeingUpgraded());
         EXPECT_FALSE(lot.IsBeingPainted());
         EXPECT_EQ(lot.GetUpgradeInProgress(), -1);
         EXPECT_EQ(lot.FrontAnimation(), nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CLot& lot = Lot(c.lot);
    c.start(lot);
    lot.SetActionSound(3);
    LotStage::Run(lot, 1.0f);
    stage_.Log().clear();
    lot.CancelAction();
    EXPECT_TRUE(lot.IsIdle());
    EXPECT_EQ(lot.GetWorkTime(), 0.0f);
    EXPECT_EQ(lot.GetWorkRate(), 0.0f);
    EXPECT_EQ(lot.GetActionSound(), -1);
    c.expect(lot);
    EXPECT_TRUE(Events().empty());
  }
  // An idle lot is not changed.
  CLot& idle = Lot(1);
  idle.SetActionSound(4);
  const std::u16string before = idle.StateString();
  idle.CancelAction();
  EXPECT_EQ(idle.StateString(), before);
}

// Reset empties the lot but keeps its kind, its running-work flags and its pictures.
TEST_F(LotWorkTest, AResetLotIsEmptyAndIdleOfTheSameKind) {
  Start();
  SavedLot saved = With(Saved(4, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded, Flag::BeingPainted}),
                        [](SavedLot& s) {
                          s.paint = 3;
                          s.upgrade = 4;
                          s.ecoGarden = 2;
                          s.grid = 2;
                          s.level = 40;
                          s.sound = 6;
                          s.wellPlaced = false;
                          s.relocating = true;
                          s.upgrades = {1, 2};
                          s.workTime = 1.0f;
                          s.workRate = 42.5f;
                          s.playbacks = {{1, 1}};
                        });
  CLot& lot = stage_.Restored(1, saved.Text());
  const C2DObject* picture = lot.StructureImage();
  lot.ResetState();
  const SavedLot reset = With(
      Saved(0, {Flag::Empty, Flag::Residential, Flag::BeingUpgraded, Flag::BeingPainted, Flag::Idle}),
      [](SavedLot& s) { s.playbacks = {{1, 1}}; });
  EXPECT_EQ(ToUtf8(lot.StateString()), ToUtf8(reset.Text()));
  EXPECT_EQ(lot.StructureImage(), picture);
  EXPECT_NE(lot.FrontAnimation(), nullptr);
}

TEST_F(LotWorkTest, CopyingAStateTakesTheWorkButNotTheUpgradesOrThePlacement) {
  Start();
  SavedLot source = With(Saved(44, {Flag::Occupied, Flag::Facility, Flag::BeingDemolished}), [](SavedLot& s) {
    s.paint = 2;
    s.grid = 0;
    s.level = 90;
    s.sound = 7;
    s.workTime = 2.0f;
    s.workRate = 51.0f;
    s.playbacks = {{1, 1}, {2, 1}};
  });
  CLot& from = stage_.Restored(6, source.Text());
  from.Update(0.0f);
  SavedLot target = With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle}), [](SavedLot& s) {
    s.upgrades = {1, 5};
    s.ecoGarden = 3;
    s.wellPlaced = false;
    s.relocating = true;
  });
  CLot& to = stage_.Restored(1, target.Text());
  to.CopyStateFrom(&from);
  EXPECT_EQ(to.GetStructure(), 44);
  EXPECT_EQ(to.GetGroup(), 18);
  EXPECT_EQ(to.GetPaintColour(), 2);
  EXPECT_EQ(to.GetActionSound(), 7);
  EXPECT_EQ(to.GetStateFlags(), from.GetStateFlags());
  EXPECT_EQ(to.GetSmartGrid(), 0);
  EXPECT_EQ(to.GetSmartGridLevel(), 90);
  EXPECT_EQ(to.GetWorkTime(), 2.0f);
  EXPECT_EQ(to.GetWorkRate(), 51.0f);
  EXPECT_EQ(to.GetWorkAlpha(), from.GetWorkAlpha());
  EXPECT_EQ(to.GetUpgradeFlags()[1], true);
  EXPECT_EQ(to.GetUpgradeFlags()[5], true);
  EXPECT_EQ(to.GetEcoGardenVariant(), 3);
  EXPECT_FALSE(to.IsWellPlaced());
  EXPECT_TRUE(to.IsRelocating());
  // A copied upgrade runs on the copy, which names no upgrade of its own: it ends applying none.
  CLot& shop = Lot(4);
  shop.StartUpgrade(CLot::kBikeToWork, 0);
  CLot& home = Lot(5);
  home.CopyStateFrom(&shop);
  ASSERT_TRUE(home.IsBeingUpgraded());
  ASSERT_EQ(home.GetUpgradeInProgress(), -1);
  LotStage::Run(home, kUpgrade);
  EXPECT_TRUE(home.IsIdle());
  EXPECT_FALSE(home.HasAnyUpgrade());
  // With none, the lot is reset and its front animation goes.
  from.CopyStateFrom(nullptr);
  EXPECT_TRUE(from.IsEmpty());
  EXPECT_TRUE(from.IsIdle());
  EXPECT_EQ(from.GetStructure(), 0);
  EXPECT_EQ(from.FrontAnimation(), nullptr);
}

// A duration of no length (0, negative, not a number, endless) ends its work
// in the first update, at rate 0, and the lot's saved string stays finite.
TEST_F(LotWorkTest, AWorkOfNoLengthEndsAtItsFirstUpdate) {
  CQuillhaven& town = Start();
  const float kNoLengths[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()};
  const struct {
    const char* what;
    std::int32_t lot;
    BankFloat duration;
    std::function<void(CLot&)> start;
    std::function<bool(const CLot&)> running;
  } works[] = {
      {"construction", 5, fLotBuildTime, [](CLot& lot) { lot.StartConstruction(7); },
       [](const CLot& lot) { return lot.IsUnderConstruction(); }},
      {"demolition", 1, fLotDemolishTime, [](CLot& lot) { lot.StartDemolition(); },
       [](const CLot& lot) { return lot.IsBeingDemolished(); }},
      {"upgrade", 4, fLotUpgradeTime, [](CLot& lot) { lot.StartUpgrade(CLot::kBikeToWork, 0); },
       [](const CLot& lot) { return lot.IsBeingUpgraded(); }},
  };
  for (const float length : kNoLengths) {
    for (const auto& work : works) {
      SCOPED_TRACE(std::string(work.what) + " of " + std::to_string(length));
      const float normal = town.fvars[work.duration];
      town.fvars[work.duration] = length;
      CLot& lot = Lot(work.lot);
      work.start(lot);
      EXPECT_EQ(lot.GetWorkRate(), 0.0f);
      EXPECT_TRUE(work.running(lot));
      lot.Update(0.05f);
      EXPECT_FALSE(work.running(lot));
      EXPECT_TRUE(lot.IsIdle());
      const std::string saved = ToUtf8(lot.StateString());
      EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
      EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
      town.fvars[work.duration] = normal;
    }
  }
}

// A restored rate that the duration does not match still gives a work alpha
// of 0 to 255, whichever way the work goes.
TEST_F(LotWorkTest, TheWorkAlphaStaysWithinItsRangeWhateverTheRestoredRate) {
  Start();
  const struct {
    std::int32_t lot;
    SavedLot saved;
    std::int16_t alpha;
  } cases[] = {
      {5, With(Saved(7, {Flag::Occupied, Flag::Residential, Flag::UnderConstruction}),
               [](SavedLot& s) {
                 s.workTime = 7.0f;
                 s.workRate = 3.0e38f;
                 s.playbacks = {{0, 1}, {0, 1}};
               }),
       255},
      {1, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingDemolished}),
               [](SavedLot& s) {
                 s.workTime = 4.0f;
                 s.workRate = 1000.0f;
                 s.playbacks = {{0, 1}, {0, 1}};
               }),
       0},
      {4, With(Saved(23, {Flag::Occupied, Flag::Commercial, Flag::BeingUpgraded}),
               [](SavedLot& s) {
                 s.upgrade = CLot::kBikeToWork;
                 s.workTime = 5.0f;
                 s.workRate = 900.0f;
                 s.playbacks = {{0, 1}};
               }),
       255},
  };
  for (const auto& c : cases) {
    CLot& lot = stage_.Restored(c.lot, c.saved.Text());
    lot.Update(0.0f);
    EXPECT_EQ(lot.GetWorkAlpha(), c.alpha) << c.lot;
    EXPECT_GE(lot.GetActionProgress(), 0.0f);
    EXPECT_LE(lot.GetActionProgress(), 1.0f);
  }
}

// A work restored halfway shows how far it had come at once, before any
// update: a level resumed during a talk or its fade-in holds its works, and
// each would stand at nothing, without its picture or bar, until the end.
TEST_F(LotWorkTest, ARestoredWorkShowsHowFarItHadComeBeforeItsFirstUpdate) {
  Start();
  CDialogue dialogue;
  dialogue.Start(u"talk");
  const struct {
    std::int32_t lot;
    SavedLot saved;
    float progress;
  } cases[] = {
      {5, With(Saved(7, {Flag::Occupied, Flag::Residential, Flag::UnderConstruction}),
               [](SavedLot& s) {
                 s.workTime = kBuild / 4.0f;
                 s.workRate = 255.0f / kBuild;
                 s.playbacks = {{0, 1}, {0, 1}};
               }),
       0.25f},
      {1, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingDemolished}),
               [](SavedLot& s) {
                 s.workTime = kDemolish / 2.0f;
                 s.workRate = 255.0f / kDemolish;
                 s.playbacks = {{0, 1}, {0, 1}};
               }),
       0.5f},
      {4, With(Saved(23, {Flag::Occupied, Flag::Commercial, Flag::BeingUpgraded}),
               [](SavedLot& s) {
                 s.upgrade = CLot::kBikeToWork;
                 s.workTime = kUpgrade * 0.75f;
                 s.workRate = 255.0f / kUpgrade;
                 s.playbacks = {{0, 1}};
               }),
       0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lot);
    CLot& lot = stage_.Restored(c.lot, c.saved.Text());
    EXPECT_NEAR(lot.GetActionProgress(), c.progress, 0.01f);
    lot.Update(0.5f);
    EXPECT_NEAR(lot.GetActionProgress(), c.progress, 0.01f) << "held by the talk";
  }
}

// The level's end cancels a construction on the district's lot and on wild
// ground: each shows its own ground again, not the unfinished structure.
TEST_F(LotWorkTest, ACancelledConstructionShowsTheLotsGroundAgain) {
  Start();
  const struct {
    std::int32_t lot;
    std::int32_t structure;
    std::u16string_view ground;
  } cases[] = {{2, 55, CLot::kConcreteGround}, {3, 46, CLot::kNatureGround}};
  for (const auto& c : cases) {
    CLot& lot = Lot(c.lot);
    lot.StartConstruction(c.structure);
    LotStage::Run(lot, 1.0f);
    lot.CancelAction();
    ASSERT_NE(lot.StructureImage(), nullptr) << c.lot;
    EXPECT_EQ(lot.StructureImage()->name, c.ground) << c.lot;
    EXPECT_TRUE(lot.IsEmpty());
  }
  // An empty lot for homes has no ground picture of its own.
  Lot(5).StartConstruction(7);
  Lot(5).CancelAction();
  EXPECT_EQ(Lot(5).StructureImage(), nullptr);
}

// What a day pays: nothing on the district's lot; a badly placed facility a
// share of its credits; an upgrading lot in full; nothing for a record that
// is not there.
TEST_F(LotWorkTest, TheDailyFiguresFollowTheRecordsThePlacementAndTheKind) {
  CQuillhaven& town = Start();
  for (const std::int32_t group : {17, 18, 19}) {
    town.data.structureBuildRecords[group].energyCredits = 600.0f;
  }
  const struct {
    std::int32_t structure;
    bool wellPlaced;
    float credits;
  } placements[] = {{43, true, 600.0f}, {43, false, 100.0f}, {44, true, 600.0f},
                    {44, false, 150.0f}, {45, true, 600.0f}, {45, false, 150.0f}};
  for (const auto& p : placements) {
    SavedLot facility = Saved(p.structure, {Flag::Occupied, Flag::Facility, Flag::Idle});
    facility.wellPlaced = p.wellPlaced;
    EXPECT_FLOAT_EQ(stage_.Restored(6, facility.Text()).GetDailyEnergyCredits(), p.credits)
        << p.structure << (p.wellPlaced ? " well placed" : " badly placed");
  }
  // The district's own structures earn nothing, whatever their record says.
  town.data.structureBuildRecords[24].income = 70.0f;
  Lot(2).StartConstruction(56);
  LotStage::Run(Lot(2), kBuild);
  EXPECT_EQ(Lot(2).GetDailyIncome(), 0.0f);
  // An upgrading home earns in full: the old home's 40 and its applied solar panels' 10.
  SavedLot panels = Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle});
  panels.upgrades = {CLot::kResidentialSolarPanels};
  CLot& home = stage_.Restored(1, panels.Text());
  home.StartUpgrade(CLot::kWaterReclamation, 0);
  EXPECT_EQ(home.GetDailyIncome(), 50.0f);
  EXPECT_EQ(home.GetDailyEnergyCredits(), 15.0f);
  // No record of the group, none of an applied upgrade: they count 0.
  town.data.structureBuildRecords.erase(0);
  EXPECT_EQ(home.GetDailyIncome(), 10.0f);
  town.data.structureUpgradeRecords.erase(CLot::kResidentialSolarPanels);
  EXPECT_EQ(home.GetDailyIncome(), 0.0f);
  EXPECT_EQ(town.data.structureBuildRecords.count(0), 0u);
}

TEST_F(LotWorkTest, TheSmartGridLevelIsHeldTo0To255) {
  CQuillhaven& town = Start();
  CLot& home = Lot(1);
  const struct {
    float income;
    std::int16_t level;
  } cases[] = {{40.0f, 20}, {500.0f, 255}, {5000.0f, 255}, {-40.0f, 0}};
  for (const auto& c : cases) {
    town.data.structureBuildRecords[0].income = c.income;
    home.SetSmartGrid(1);
    EXPECT_EQ(home.GetSmartGridLevel(), c.level) << c.income;
  }
  // A finished construction takes the town's grid.
  town.bvars[bTaxSmartGrid] = true;
  Lot(5).StartConstruction(1);
  LotStage::Run(Lot(5), kBuild);
  EXPECT_EQ(Lot(5).GetSmartGrid(), 1);
}

// What every upgrade that applies is: a new farm needs 1 and 3 to 6, a new
// shop 8 to 12; the old ones also need their going green.
TEST_F(LotWorkTest, AllUpgradesAreThoseThatApplyToTheStructure) {
  Start();
  const struct {
    std::int32_t structure;
    Flag kind;
    std::vector<std::int32_t> upgrades;
    bool all;
  } cases[] = {
      {18, Flag::Residential, {1, 3, 4, 5, 6}, true},  {18, Flag::Residential, {1, 3, 4, 5}, false},
      {15, Flag::Residential, {1, 3, 4, 5, 6}, false}, {15, Flag::Residential, {0, 1, 3, 4, 5, 6}, true},
      {7, Flag::Residential, {1, 2, 4, 5, 6}, true},   {1, Flag::Residential, {1, 2, 4, 5, 6}, false},
      {1, Flag::Residential, {0, 1, 2, 4, 5, 6}, true}, {32, Flag::Commercial, {8, 9, 10, 11, 12}, true},
      {23, Flag::Commercial, {8, 9, 10, 11, 12}, false}, {23, Flag::Commercial, {7, 8, 9, 10, 11, 12}, true},
      {44, Flag::Facility, {}, false},
  };
  for (const auto& c : cases) {
    SavedLot saved = Saved(c.structure, {Flag::Occupied, c.kind, Flag::Idle});
    saved.upgrades = c.upgrades;
    EXPECT_EQ(stage_.Restored(1, saved.Text()).AllUpgradesApplied(), c.all) << c.structure;
  }
}

// A demolition's progress counts up while its work alpha counts down.
TEST_F(LotWorkTest, ADemolitionsProgressCountsUp) {
  Start();
  CLot& lot = Lot(1);
  lot.StartDemolition();
  EXPECT_EQ(lot.GetWorkAlpha(), 255);
  EXPECT_EQ(lot.GetActionProgress(), 0.0f);
  float last = 0.0f;
  for (int step = 0; step < 19; ++step) {
    lot.Update(0.25f);
    EXPECT_GT(lot.GetActionProgress(), last) << step;
    last = lot.GetActionProgress();
  }
  EXPECT_NEAR(last, 0.95f, 0.01f);
  EXPECT_EQ(Lot(5).GetActionProgress(), 0.0f);
}

}  // namespace
