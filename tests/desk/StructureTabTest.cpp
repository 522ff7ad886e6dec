/*
 * Drives the structure tab inside a whole desk and town, and checks which row of buttons it shows
 * and which of them can be used. A test puts a lot into some state by selecting it, starting work
 * on it or restoring saved text; lot events then make the tab choose its group and status flag.
 * Where a test changes prices, research or money under a shown row, it calls UpdateButtons before
 * reading button states. Presses go through the desk by position, so they reach only the row then
 * shown. Cases of one table share a town, so their order and clean-up matter.
 */
#include "desk/StructureTab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/desk/TownDeskFixture.h"
#include "town/GameEvents.h"

namespace {

using Flag = CLot::StateFlag;
using Status = CStructureTab::Status;

using StructureTabTest = TownDeskTest;

TEST_F(StructureTabTest, TheSelectedLotsStateChoosesTheRow) {
  const struct {
    const char* name;
    std::int32_t lot;
    std::function<void(CLot&)> change;
    std::int32_t group;
    int status;  // -1: none
  } cases[] = {
      {"empty home", kEmptyHome, [](CLot&) {}, kEmptyLotGroup, Status::kEmptyIdle},
      {"empty district lot", kEmptyDistrict, [](CLot&) {}, kNoGroup, Status::kEmptyIdle},
      {"locked lot", kEmptyShop, [](CLot& lot) { lot.SetLockLot(true); }, kNoGroup, Status::kEmptyIdle},
      {"old home", kOldHome, [](CLot&) {}, kStructureWithUpgradeGroup, Status::kOccupiedIdle},
      {"old shop", kOldShop, [](CLot&) {}, kStructureWithUpgradeGroup, Status::kOccupiedIdle},
      {"new facility", kWind, [](CLot&) {}, kMoveDemolishGroup, Status::kOccupiedIdle},
      {"old coal plant", kCoalPlant, [](CLot&) {}, kStructureNoUpgradeGroup, Status::kOccupiedIdle},
      {"built district lot", kRecyclingCenter, [](CLot&) {}, kNoGroup, Status::kOccupiedIdle},
      {"building", kEmptyHome, [](CLot& lot) { lot.StartConstruction(7); }, kNoGroup, Status::kUnderConstruction},
      {"demolishing", kOldHome, [](CLot& lot) { lot.StartDemolition(); }, kNoGroup, Status::kBeingDemolished},
      {"upgrading", kOldHome, [](CLot& lot) { lot.StartUpgrade(0, -1); }, kNoGroup, Status::kBeingUpgraded},
      // A paint is an upgrade too, and that comes first.
      {"painting", kOldHome, [](CLot& lot) { lot.StartUpgrade(4, 1); }, kNoGroup, Status::kBeingUpgraded},
  };
  for (const auto& c : cases) {
    Lot(c.lot).SetLockLot(false);
    Select(c.lot);
    c.change(Lot(c.lot));
    // The lot was selected before the change, so the event is sent once more and the tab judges
    // the lot as it is now.
    Lot(c.lot).Notify(EVENT_LOT_SELECTED);
    EXPECT_EQ(tab_->CurrentGroup(), c.group) << c.name;
    // Goes through the whole set of flags, so one left over from an earlier case fails too. For
    // "painting", kBeingPainted must be clear while kBeingUpgraded is set.
    for (std::size_t flag = 0; flag < Status::kStatusCount; ++flag) {
      EXPECT_EQ(tab_->StatusFlags()[flag], static_cast<int>(flag) == c.status) << c.name << ", flag " << flag;
    }
    // Later cases reuse the lot: demolishing, upgrading and painting all start on kOldHome, and
    // each must find it idle.
    Lot(c.lot).CancelAction();
    town_.DeselectLot();
  }
}

TEST_F(StructureTabTest, APaintAloneIsHeardAsAPaint) {
  Select(kOldHome);
  // StartUpgrade with a paint marks the lot as being upgraded, so the paint flag by itself is
  // reached through a saved state.
  Restore(kOldHome, Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingPainted}));
  Lot(kOldHome).Notify(EVENT_LOT_UPGRADE_START);
  EXPECT_EQ(tab_->CurrentGroup(), kNoGroup);
  EXPECT_TRUE(tab_->StatusFlags()[Status::kBeingPainted]);
  EXPECT_FALSE(tab_->StatusFlags()[Status::kBeingUpgraded]);
}

TEST_F(StructureTabTest, AnEmptyLotOffersOnlyItsOwnKind) {
  const struct {
    std::int32_t lot;
    std::int32_t kindButton;
  } cases[] = {{kEmptyHome, kBuildResidentialButton},
               {kEmptyShop, kBuildCommercialButton},
               {kEmptyFacility, kBuildFacilityButton},
               {kEmptyNature, kBuildNaturalButton}};
  // Nothing is deselected between the cases: each new selection has to switch off the button that
  // the lot before it had switched on.
  for (const auto& c : cases) {
    Select(c.lot);
    for (const std::int32_t id : {4, 5, 6, 7}) {
      // These buttons are not in the row yet, which holds only button 3 for an empty home. Their
      // states are right from the selection on, before the build row opens.
      EXPECT_EQ(tab_->IsButtonEnabled(id), id == c.kindButton) << "lot " << c.lot << ", button " << id;
    }
  }
}

TEST_F(StructureTabTest, UpgradeIsDoneOnceEveryUpgradeIsApplied) {
  Select(kOldHome);
  EXPECT_EQ(State(kUpgradeButton), std::pair(true, kOverlayNone));
  Restore(kOldHome, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle}),
                         [](SavedLot& saved) { saved.upgrades = {0, 1, 2, 3, 4, 5, 6}; }));
  // The restored lot now has upgrades 0 to 6, and the event makes the tab work out the button
  // again.
  Lot(kOldHome).Notify(EVENT_LOT_UPGRADE_FINISHED);
  EXPECT_EQ(State(kUpgradeButton), std::pair(false, kOverlayDone));
  // The button keeps its place in the row but refuses the press, so the group below must be
  // unchanged.
  EXPECT_FALSE(Press(kUpgradeButton));
  EXPECT_EQ(tab_->CurrentGroup(), kStructureWithUpgradeGroup);
}

TEST_F(StructureTabTest, OtherLotsAreNotHeard) {
  Select(kEmptyHome);
  Lot(kOldHome).StartDemolition();
  EXPECT_EQ(tab_->CurrentGroup(), kEmptyLotGroup);
  EXPECT_TRUE(tab_->StatusFlags()[Status::kEmptyIdle]);
  // The second half has no selected lot at all. An event from a lot that was working must not set
  // a flag then either.
  town_.DeselectLot();
  Lot(kOldHome).Notify(EVENT_LOT_DEMOLISH_FINISHED);
  EXPECT_FALSE(tab_->StatusFlags()[Status::kBeingDemolished]);
}

TEST_F(StructureTabTest, BuildNavigation) {
  town_.greenTechResearched[0] = true;
  // The record carries no price yet, so the first part of the test walks through the rows without
  // regard to the bank.
  town_.data.structureBuildRecords[1] = {};
  Select(kEmptyHome);
  EXPECT_EQ(Row(), (std::vector<std::int32_t>{3}));
  ASSERT_TRUE(Press(kBuildButton));
  EXPECT_EQ(tab_->CurrentGroup(), kBuildStructuresGroup);
  EXPECT_EQ(Row(), (std::vector<std::int32_t>{7, 6, 4, 5, 0}));
  // The button is in the row just checked, so the false comes from its being disabled on a
  // residential lot.
  EXPECT_FALSE(Press(kBuildCommercialButton));
  ASSERT_TRUE(Press(kBackButton));
  EXPECT_EQ(tab_->CurrentGroup(), kEmptyLotGroup);
  ASSERT_TRUE(Press(kBuildButton));
  ASSERT_TRUE(Press(kBuildResidentialButton));
  EXPECT_EQ(tab_->CurrentGroup(), kBuildResidentialGroup);
  ASSERT_TRUE(Press(kBuildPreFabHomeButton));
  EXPECT_EQ(tab_->CurrentGroup(), kBuildPreFabHomeGroup);
  EXPECT_EQ(Row(), (std::vector<std::int32_t>{13, 14, 15, 0}));
  // Back climbs one level at a time: from the variants to the residential row, not straight to the
  // lot's first row.
  ASSERT_TRUE(Press(kBackButton));
  EXPECT_EQ(tab_->CurrentGroup(), kBuildResidentialGroup);
  // A variant's command runs once the row is chosen: the home goes up, with no row meanwhile.
  town_.data.structureBuildRecords[1].money = 1000;
  town_.data.structureBuildRecords[1].materials = 100;
  // The home costs 1000 money and 100 materials, so paying once leaves 5000 - 1000 = 4000 and 500
  // - 100 = 400 below.
  SetBank(5000, 500);
  ASSERT_TRUE(Press(kBuildPreFabHomeButton));
  ASSERT_TRUE(Press(kBuildPreFabHome1Button));
  EXPECT_TRUE(Lot(kEmptyHome).IsUnderConstruction());
  EXPECT_EQ(tab_->CurrentGroup(), kNoGroup);
  EXPECT_TRUE(Row().empty());
  EXPECT_FLOAT_EQ(town_.GetMoney(), 4000.0f);
  EXPECT_FLOAT_EQ(town_.GetMaterials(), 400.0f);
}

TEST_F(StructureTabTest, UpgradeOpensTheGroupOfTheLotsKindAndAge) {
  const struct {
    std::int32_t lot;
    std::int32_t structure;  // 0: as the scene has it
    Flag kind;
    std::int32_t group;
  } cases[] = {
      {kOldHome, 0, Flag::Residential, kUpgradeResidentialOldGroup},
      {kOldHome, 7, Flag::Residential, kUpgradeResidentialNewGroup},
      {kOldFarm, 0, Flag::Residential, kUpgradeFarmOldGroup},
      {kOldFarm, 18, Flag::Residential, kUpgradeFarmNewGroup},
      {kOldShop, 0, Flag::Commercial, kUpgradeCommercialOldGroup},
      {kOldShop, 32, Flag::Commercial, kUpgradeCommercialNewGroup},
  };
  // The case with structure 0 must come before the other case of the same lot, because Restore
  // leaves the new structure in place. Homes and farms both carry the Residential flag, so that
  // flag alone cannot tell their groups apart.
  for (const auto& c : cases) {
    if (c.structure != 0) {
      Restore(c.lot, Saved(c.structure, {Flag::Occupied, c.kind, Flag::Idle}));
    }
    Select(c.lot);
    ASSERT_EQ(tab_->CurrentGroup(), kStructureWithUpgradeGroup) << "lot " << c.lot;
    ASSERT_TRUE(Press(kUpgradeButton));
    EXPECT_EQ(tab_->CurrentGroup(), c.group) << "lot " << c.lot << ", structure " << c.structure;
    ASSERT_TRUE(Press(kBackButton));
    EXPECT_EQ(tab_->CurrentGroup(), kStructureWithUpgradeGroup);
    town_.DeselectLot();
  }
}

TEST_F(StructureTabTest, PaintOpensItsColoursAndBackReturns) {
  for (std::int32_t upgrade = 0; upgrade < 13; ++upgrade) {
    town_.data.structureUpgradeRecords[upgrade] = {};
  }
  town_.districtUpgradeBought[0] = true;
  // Upgrade 0 is already applied, because an old home keeps its paint button locked until it has
  // gone green.
  Restore(kOldHome, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle}),
                         [](SavedLot& saved) { saved.upgrades = {0}; }));
  Select(kOldHome);
  ASSERT_TRUE(Press(kUpgradeButton));
  ASSERT_TRUE(Press(kResidentialPaintOldButton));
  EXPECT_EQ(tab_->CurrentGroup(), kResidentialPaintOldGroup);
  EXPECT_EQ(Row(), (std::vector<std::int32_t>{61, 62, 63, 64, 65, 0}));
  ASSERT_TRUE(Press(kBackButton));
  EXPECT_EQ(tab_->CurrentGroup(), kUpgradeResidentialOldGroup);
}

TEST_F(StructureTabTest, BuildButtonsByResearchMoneyAndMaterials) {
  const struct {
    const char* name;
    bool researched;
    float money;
    float materials;
    std::pair<bool, std::int32_t> state;
  } cases[] = {
      {"not researched", false, 5000, 500, {false, kOverlayLocked}},
      {"affordable", true, 5000, 500, {true, kOverlayNone}},
      {"short of money", true, 999, 500, {false, kOverlayNoMoney}},
      {"short of materials", true, 5000, 99, {false, kOverlayNoMaterials}},
      {"short of both", true, 999, 99, {false, kOverlayNoMoney | kOverlayNoMaterials}},
      {"exactly the cost", true, 1000, 100, {true, kOverlayNone}},
  };
  // One record prices all three variants, 13 to 15, so each case expects the same state from them.
  // The price is 1000 and 100: 999 or 99 is too little, the exact amounts are enough, and a
  // shortage of both sets both overlay bits.
  town_.data.structureBuildRecords[1] = {};
  town_.data.structureBuildRecords[1].money = 1000;
  town_.data.structureBuildRecords[1].materials = 100;
  Select(kEmptyHome);
  tab_->ShowGroup(kBuildPreFabHomeGroup);
  for (const auto& c : cases) {
    town_.greenTechResearched[0] = c.researched;
    SetBank(c.money, c.materials);
    // The values above are written straight into the town, so the buttons show them only after
    // this call.
    tab_->UpdateButtons();
    for (const std::int32_t id : {13, 14, 15}) {
      EXPECT_EQ(State(id), c.state) << c.name << ", button " << id;
    }
  }
  // A button the script keeps is left as it was.
  tab_->scriptEnabled = {14};
  // The last case left the home researched and just affordable, so an update would turn 14 on as
  // it does 13. Disabled without an overlay is a state no case above produces; finding it
  // afterwards shows that the update passed the button over. An entry in scriptEnabled therefore
  // does not itself enable anything.
  tab_->DisableButton(14);
  tab_->SetButtonState(14, kOverlayNone);
  tab_->UpdateButtons();
  EXPECT_EQ(State(13), std::pair(true, kOverlayNone));
  EXPECT_EQ(State(14), std::pair(false, kOverlayNone));
  // A structure the tables lack cannot be paid for.
  town_.data.structureBuildRecords.erase(1);
  tab_->UpdateButtons();
  // A missing record differs from an empty one: the bank is unchanged, yet both shortages are
  // reported, while an empty record costs nothing.
  EXPECT_EQ(State(13), std::pair(false, kOverlayNoMoney | kOverlayNoMaterials));
}

TEST_F(StructureTabTest, NatureNeedsItsUnlockAndEnergyItsResearch) {
  town_.data.structureBuildRecords[20] = {};
  town_.data.structureBuildRecords[21] = {};
  Select(kEmptyNature);
  tab_->ShowGroup(kBuildNaturalGroup);
  // Both natural structures have empty records, so only these entries tell them apart: the first
  // opens 39, and the zero after it keeps 40 locked.
  town_.natureUnlocked = {1, 0, 0};
  tab_->UpdateButtons();
  EXPECT_EQ(State(39), std::pair(true, kOverlayNone));
  EXPECT_EQ(State(40), std::pair(false, kOverlayLocked));
  // The hydro facility waits for its technology, 9.
  town_.data.structureBuildRecords[17] = {};
  Select(kEmptyFacility);
  tab_->ShowGroup(kBuildFacilityGroup);
  tab_->UpdateButtons();
  EXPECT_EQ(State(34), std::pair(false, kOverlayLocked));
  town_.greenTechResearched[9] = true;
  tab_->UpdateButtons();
  EXPECT_EQ(State(34), std::pair(true, kOverlayNone));
}

TEST_F(StructureTabTest, AnOldHomeGoesGreenFirst) {
  for (std::int32_t upgrade = 0; upgrade < 13; ++upgrade) {
    town_.data.structureUpgradeRecords[upgrade] = {};
  }
  Select(kOldHome);
  ASSERT_TRUE(Press(kUpgradeButton));
  ASSERT_EQ(tab_->CurrentGroup(), kUpgradeResidentialOldGroup);
  // Checks just the buttons it is given, so a later call can name only those whose state should
  // have changed.
  const auto expectRow = [this](std::initializer_list<std::pair<std::int32_t, std::pair<bool, std::int32_t>>> row,
                                const char* when) {
    for (const auto& [id, state] : row) {
      EXPECT_EQ(State(id), state) << when << ", button " << id;
    }
  };
  const std::pair<bool, std::int32_t> on{true, kOverlayNone};
  const std::pair<bool, std::int32_t> locked{false, kOverlayLocked};
  const std::pair<bool, std::int32_t> done{false, kOverlayDone};
  expectRow({{51, on}, {52, locked}, {53, locked}, {55, locked}, {60, locked}, {59, locked}},
            "no recycling center");
  // This purchase frees button 59 only; the others still wait for the home's own first upgrade.
  town_.districtUpgradeBought[0] = true;
  tab_->UpdateButtons();
  expectRow({{51, on}, {52, locked}, {53, locked}, {55, locked}, {60, locked}, {59, on}}, "recycling center");
  // No event is sent here: UpdateButtons reads the lot's applied upgrades itself. Upgrade 0 shows
  // as done on 51 and upgrade 5 on 59, and the four locked buttons open.
  Restore(kOldHome, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle}),
                         [](SavedLot& saved) { saved.upgrades = {0, 5}; }));
  tab_->UpdateButtons();
  expectRow({{51, done}, {52, on}, {53, on}, {55, on}, {60, on}, {59, done}}, "gone green");
  // Upgrades cost what their records say; paint colours too.
  town_.data.structureUpgradeRecords[1].money = 1.0e9f;
  // Record 1 prices button 52 and record 4 button 55. Record 4 also prices the five colours below,
  // so they run short of materials together.
  town_.data.structureUpgradeRecords[4].materials = 1.0e9f;
  tab_->UpdateButtons();
  expectRow({{52, {false, kOverlayNoMoney}}, {55, {false, kOverlayNoMaterials}}}, "dear");
  tab_->ShowGroup(kResidentialPaintOldGroup);
  tab_->UpdateButtons();
  for (const std::int32_t id : {61, 62, 63, 64, 65}) {
    EXPECT_EQ(State(id), std::pair(false, kOverlayNoMaterials)) << id;
  }
}

TEST_F(StructureTabTest, ButtonsStayWhileTheLotWorks) {
  Select(kEmptyHome);
  Lot(kEmptyHome).StartConstruction(7);
  ASSERT_TRUE(tab_->StatusFlags()[Status::kUnderConstruction]);
  // On an idle lot this entry would be applied by the update. The button staying enabled shows
  // that the update leaves the row alone during construction.
  tab_->scriptDisabled = {kBuildButton};
  tab_->UpdateButtons();
  EXPECT_TRUE(tab_->IsButtonEnabled(kBuildButton));
}

// A script may show any group with no lot selected, and a resumed level may
// restore one while its lot is gone: the lot's rules are skipped then.
TEST_F(StructureTabTest, GroupsWithoutASelectedLot) {
  desk_->SelectTab(kStructureTab, false);
  for (const std::int32_t group : {kEmptyLotGroup, kBuildStructuresGroup, kStructureWithUpgradeGroup,
                                   kUpgradeCommercialOldGroup, kUpgradeFarmNewGroup, kFarmPaintNewGroup}) {
    tab_->ShowGroup(group);
    tab_->UpdateButtons();
    EXPECT_EQ(tab_->CurrentGroup(), group);
  }
  tab_->ShowGroup(kStructureWithUpgradeGroup);
  // The desk takes the press, but without a lot there is no kind or age to choose an upgrade group
  // by, so the row stays.
  EXPECT_TRUE(Press(kUpgradeButton));
  EXPECT_EQ(tab_->CurrentGroup(), kStructureWithUpgradeGroup);
  // A group only another tab has shows nothing here.
  tab_->ShowGroup(kDistrictRepGroup);
  EXPECT_TRUE(Row().empty());
}

// One command of each kind serves all the buttons of its kind; the buttons
// that only navigate have none.
TEST_F(StructureTabTest, EachKindOfButtonHasItsOneCommand) {
  // Sorts button ids by the command they should run. Ids in the gaps give 0, such as 55, which
  // only opens the paint colours.
  const auto kindOf = [](std::int32_t id) {
    if (id == 10 || (id >= 12 && id <= 21) || (id >= 25 && id <= 38) || (id >= 42 && id <= 50)) {
      return 1;  // build
    }
    if ((id >= 51 && id <= 54) || (id >= 59 && id <= 67) || (id >= 70 && id <= 77)) {
      return 2;  // upgrade and paint
    }
    return id == kDemolishButton ? 3 : id == kMoveFacilityButton ? 4 : 0;
  };
  std::map<int, CDeskCommand*> commands;
  for (std::int32_t id = 0; id < kButtonCount; ++id) {
    CDeskCommand* command = tab_->GetButtonData(id);
    const int kind = kindOf(id);
    if (kind == 0 || (id > 77 && id != kMoveFacilityButton)) {
      EXPECT_EQ(command, nullptr) << id;
      continue;
    }
    ASSERT_NE(command, nullptr) << id;
    // The first button of a kind puts its command in the map; emplace leaves that entry alone for
    // later ones, so each is compared with the first.
    const auto [known, added] = commands.emplace(kind, command);
    EXPECT_EQ(known->second, command) << id;
  }
  // The map is keyed by kind, so four entries mean that every kind came up.
  EXPECT_EQ(commands.size(), 4u);
}

}  // namespace
