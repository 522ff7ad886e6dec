/*
 * Plays the desk's buttons against a town on a small stage: a test picks a lot, sets the pressed
 * button's number and calls the town's action as the desk would. It then looks at the balances,
 * the queued changes and pop-ups, the lot's state and what the desk was told. Costs come from
 * records the fixture writes itself, so the expected sums can be worked out here. The energy
 * district has its own scene and its own tests, for the placement and the moving of facilities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/script/Random.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/ScriptRecordingTown.h"
#include "tests/support/ShellState.h"
#include "tests/support/TownStage.h"
#include "town/ButtonTables.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

// Lots 1 to 6 of a district-5 scene: an old home, an empty residential lot,
// an empty facility lot, an old shop and two empty district lots.
std::string SixLots() {
  // The lots lie 60 apart in one row. Lot 3 at 220, 100 is where the last test puts the mouse, so
  // a change of places must be made there as well.
  return LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 160, 100, "Empty Residential") +
         LotText(3, 220, 100, "Empty Facility") + LotText(4, 280, 100, "Occupied Commercial", "OLD_SHOP_1") +
         LotText(5, 340, 100, "Empty District") + LotText(6, 400, 100, "Empty District");
}

// The energy district's lots that its placement rules name, all empty facility lots.
std::string EnergyLots() {
  std::string text;
  int x = 40;
  // The numbers have gaps because the placement rules go by lot number. Renumbering them in
  // sequence would change which lots suit which facility.
  for (const int id : {0, 2, 3, 4, 6, 7, 8, 13, 14, 15}) {
    text += LotText(id, x, 300, "Empty Facility");
    x += 60;
  }
  return text;
}

// Sets the group and the two costs only; the record's other members keep their defaults.
StructureBuildRecord BuildRecord(std::int32_t group, float money, float materials) {
  StructureBuildRecord record;
  record.group = group;
  record.money = money;
  record.materials = materials;
  return record;
}

StructureUpgradeRecord UpgradeRecord(std::int32_t id, float money, float materials) {
  StructureUpgradeRecord record;
  record.id = id;
  record.money = money;
  record.materials = materials;
  return record;
}

// Start gives a town whose costs are known and a desk log that is empty. Actions then read two
// things a test has to set: the selected lot and the pressed button.
class ActionsTest : public ::testing::Test {
 protected:
  // The mouse position is global and would otherwise carry over from the hover test into whichever
  // test runs next.
  ~ActionsTest() override { ResetMouse(); }

  ScriptRecordingTown& Start(const std::string& scene = SixLots()) {
    stage_.Start(scene);
    // The stage makes the town, so the recording one can be fetched only after stage_.Start.
    ScriptRecordingTown* town = ScopedScriptRecordingTown::Current();
    EXPECT_NE(town, nullptr);
    GameData& data = town->data;
    // Groups missing from this list have no record. Button 25 in the test of builds that cannot go
    // ahead relies on such a gap.
    for (const std::int32_t group : {1, 16, 17, 18, 19, 26}) {
      data.structureBuildRecords[group] = BuildRecord(group, 1000, 200);
    }
    // The two thermal paints, at different costs, so that a mix-up between them shows in the
    // money.
    data.structureUpgradeRecords[4] = UpgradeRecord(4, 300, 50);
    data.structureUpgradeRecords[9] = UpgradeRecord(9, 400, 60);
    // The second tech is cheaper than the first. A town that could pay the first can therefore
    // still pay the second, and a refusal must have another reason.
    data.greenTechRecords[0] = {0, 2500.0f, u"Pre-fab homes", u""};
    data.greenTechRecords[1] = {1, 1500.0f, u"Green cottage", u""};
    for (std::int32_t upgrade = 0; upgrade < 6; ++upgrade) {
      data.districtUpgradeRecords[upgrade] = {upgrade, u"", u"", 3000.0f, 500.0f, 0.0f, 0.0f};
    }
    // The last number of a package is its price: package 1 takes 2000 from the town's money.
    data.materialsCosts = {{0, 500.0f, 1000.0f}, {1, 1200.0f, 2000.0f}};
    // A payment's pop-up is expected at -40, this distance with its sign turned.
    town->fvars[fNumberPopupDy] = 40.0f;
    town->fvars[fNumberPopupTtl] = 2.0f;
    // Starting the scene talks to the desk too. Clearing here lets a test compare the whole log
    // with what its own actions caused.
    desk_.log.clear();
    return *town;
  }
  // The id must be one of the started scene's lots, as the pointer is followed without a test.
  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }
  // Only stores the number; nothing happens until the test calls an action. The number stays, so a
  // second action can use the same button again.
  void Press(std::int32_t button) { desk_.desk->pressedButton = button; }
  std::vector<std::string> Log() const { return desk_.log; }
  // What the town has charged and queued since the start: money, materials, credits and their pop-ups.
  static void ExpectNothingCharged(const CQuillhaven& town, float money, float materials) {
    // The caller passes the amounts the town should still have, 20000 and 5000 when it has not
    // changed them itself. The queues are checked too, since a charge that was taken and given
    // back would leave the amounts right.
    EXPECT_EQ(town.GetMoney(), money);
    EXPECT_EQ(town.GetMaterials(), materials);
    EXPECT_TRUE(town.moneyChanges.empty());
    EXPECT_TRUE(town.materialsChanges.empty());
    EXPECT_TRUE(town.numberPopups.empty());
  }

  // Members are built in this order and destroyed in reverse, so the desk and the recorder exist
  // before the stage and outlive it.
  ScopedRecordingDesk desk_;
  ScopedScriptRecordingTown recording_;
  TownStage stage_;
};

TEST(ButtonTablesTest, ButtonsMapToWhatTheyStandFor) {
  // A row carries the function itself, so a single loop can test tables of the same shape.
  struct Row {
    std::int32_t (*table)(std::int32_t);
    std::int32_t key;
    std::int32_t expected;
  };
  // The rows favour the ends of each table and the numbers just outside, where -1 means that the
  // button stands for nothing there. Some buttons answer in two tables: 55 and 61 both mean
  // upgrade 4, but only 61 also gives a colour.
  const Row rows[] = {
      {ButtonToStructureType, 10, 14},   {ButtonToStructureType, 15, 9},    {ButtonToStructureType, 34, 43},
      {ButtonToStructureType, 36, 45},   {ButtonToStructureType, 37, 42},   {ButtonToStructureType, 38, 58},
      {ButtonToStructureType, 50, 54},   {ButtonToStructureType, 8, -1},    {ButtonToStructureType, 39, -1},
      {ButtonToStructureGroup, 8, 1},    {ButtonToStructureGroup, 21, 6},   {ButtonToStructureGroup, 33, 14},
      {ButtonToStructureGroup, 37, 16},  {ButtonToStructureGroup, 38, 26},  {ButtonToStructureGroup, 47, 21},
      {ButtonToStructureGroup, 48, -1},  {ButtonToUpgradeType, 51, 0},      {ButtonToUpgradeType, 54, 3},
      {ButtonToUpgradeType, 55, 4},      {ButtonToUpgradeType, 61, 4},      {ButtonToUpgradeType, 60, 6},
      {ButtonToUpgradeType, 67, 8},      {ButtonToUpgradeType, 69, 9},      {ButtonToUpgradeType, 73, 9},
      {ButtonToUpgradeType, 72, 12},     {ButtonToUpgradeType, 78, -1},     {ButtonToPaintColour, 61, 1},
      {ButtonToPaintColour, 65, 5},      {ButtonToPaintColour, 73, 1},      {ButtonToPaintColour, 55, -1},
      {ButtonToGreenTech, 107, 0},       {ButtonToGreenTech, 119, 12},      {ButtonToGreenTech, 120, -1},
      {ButtonToDistrictUpgrade, 88, 5},  {ButtonToDistrictUpgrade, 89, -1}, {ButtonToSmartGrid, 95, 2},
      {ButtonToSmartGrid, 97, 1},        {ButtonToNatureType, 44, 0},       {ButtonToNatureType, 41, 2},
      {ButtonToMaterialsPackage, 93, 4}, {ButtonToMaterialsPackage, 94, -1}, {ButtonGroupToStructureGroup, 10, 6},
      {ButtonGroupToStructureGroup, 16, 22}, {ButtonGroupToStructureGroup, 17, -1},
      {StructureGroupToGreenTech, 6, 2}, {StructureGroupToGreenTech, 26, 12}, {StructureGroupToGreenTech, 15, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.table(row.key), row.expected) << row.key;
  }
  // This table returns an amount and not an index, so its answer for a foreign button is 0 and not
  // -1.
  EXPECT_EQ(ButtonToCreditSale(98), 5000.0f);
  EXPECT_EQ(ButtonToCreditSale(102), 100000.0f);
  EXPECT_EQ(ButtonToCreditSale(103), 0.0f);
}

// Exactly what the record asks is enough, leaves nothing and shows both
// payments; the lot starts building the button's structure.
TEST_F(ActionsTest, BuildingWithExactlyTheCostLeavesNothing) {
  ScriptRecordingTown& town = Start();
  town.fvars[fMoney] = 1000.0f;
  town.fvars[fMaterials] = 200.0f;
  town.SelectLot(&Lot(2), -1);
  // Cleared again after the selection, so the log shows only what building tells the desk.
  desk_.log.clear();
  Press(14);  // the second pre-fab home
  town.BuildStructure();
  EXPECT_EQ(town.GetMoney(), 0.0f);
  EXPECT_EQ(town.GetMaterials(), 0.0f);
  EXPECT_EQ(town.moneyChanges, (std::deque<float>{-1000.0f}));
  EXPECT_EQ(town.materialsChanges, (std::deque<float>{-200.0f}));
  ASSERT_EQ(town.numberPopups.size(), 2u);
  EXPECT_EQ(town.numberPopups.front().kind, kMoneyNumberPopup);
  // A payment goes the opposite way of fNumberPopupDy, which Start sets to 40.
  EXPECT_EQ(town.numberPopups.front().dy, -40.0f);
  EXPECT_EQ(town.numberPopups.back().kind, kMaterialsNumberPopup);
  EXPECT_TRUE(Lot(2).IsUnderConstruction());
  // Button 14 stands for structure 8, whose group is one of those with the common cost of 1000 and
  // 200.
  EXPECT_EQ(Lot(2).GetStructure(), 8);
  EXPECT_EQ(Log(), (std::vector<std::string>{"tab hears 12", "update buttons"}));
}

// One unit short of either, a busy lot, a button without a structure or a
// record: nothing is charged, and the desk is refreshed once.
TEST_F(ActionsTest, ABuildThatCannotGoAheadChargesNothing) {
  struct Case {
    const char* what;
    float money;
    float materials;
    std::int32_t button;
    bool busy;
  };
  // The lot being built comes last: the district keeps it so for the next town.
  const Case cases[] = {{"money short", 999, 200, 14, false}, {"materials short", 1000, 199, 14, false},
                        {"group button", 5000, 5000, 8, false}, {"no record", 5000, 5000, 25, false},
                        {"no button", 5000, 5000, -1, false}, {"lot being built", 5000, 5000, 14, true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Each case gets a new town, so no charge or selection carries over from the one before.
    ScriptRecordingTown& town = Start();
    town.fvars[fMoney] = each.money;
    town.fvars[fMaterials] = each.materials;
    town.SelectLot(&Lot(2), -1);
    if (each.busy) {
      // The construction begins directly on the lot and not through the town, so it costs nothing
      // and the amounts still match the case.
      Lot(2).StartConstruction(7);
    }
    desk_.log.clear();
    Press(each.button);
    town.BuildStructure();
    ExpectNothingCharged(town, each.money, each.materials);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update buttons"}));
    // Only the busy case leaves the lot filled, and that by the construction above.
    EXPECT_EQ(Lot(2).IsEmpty(), !each.busy);
    // The scene must go before the loop calls Start again for the next case.
    stage_.manager.UnloadCurrentScene();
  }
}

TEST_F(ActionsTest, WithoutASelectedLotNothingHappens) {
  ScriptRecordingTown& town = Start();
  // Both buttons used here would work with a lot selected, so the missing selection is the only
  // thing that stops the actions.
  Press(14);
  town.BuildStructure();
  Press(61);
  town.UpgradeStructure();
  town.DemolishStructure();
  town.DemolishStructureConfirmed();
  town.ToggleRelocateFacility();
  ExpectNothingCharged(town, 20000, 5000);
  EXPECT_TRUE(Log().empty());
  // Not even the question before a demolition may be asked.
  EXPECT_TRUE(QueuedCommands(stage_.stage.Events()).empty());
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
}

// A coloured paint button starts its paint upgrade with the colour; the
// plain upgrade buttons start theirs with none.
TEST_F(ActionsTest, PaintButtonsStartTheirUpgradeInTheirColour) {
  ScriptRecordingTown& town = Start();
  town.SelectLot(&Lot(1), -1);
  // Button 61 stands for two things at once: upgrade 4 and paint colour 1.
  Press(61);
  town.UpgradeStructure();
  EXPECT_EQ(Lot(1).GetUpgradeInProgress(), CLot::kResidentialThermalPaint);
  EXPECT_EQ(Lot(1).GetPaintColour(), 1);
  EXPECT_EQ(town.GetMoney(), 20000.0f - 300.0f);
  EXPECT_EQ(town.GetMaterials(), 5000.0f - 50.0f);
  town.SelectLot(&Lot(4), -1);
  // Button 73 means upgrade 9 in colour 1, at 400. The money changes list both payments in the
  // order they were made.
  Press(73);
  town.UpgradeStructure();
  EXPECT_EQ(Lot(4).GetUpgradeInProgress(), CLot::kCommercialThermalPaint);
  EXPECT_EQ(Lot(4).GetPaintColour(), 1);
  EXPECT_EQ(town.moneyChanges, (std::deque<float>{-300.0f, -400.0f}));
}

// An upgrade, or a demolition answered yes, wants an idle standing structure.
TEST_F(ActionsTest, BusyOrEmptyLotsTakeNoUpgradeOrDemolition) {
  ScriptRecordingTown& town = Start();
  // Lot 2 has no structure, so both actions must leave it idle.
  town.SelectLot(&Lot(2), -1);
  Press(61);
  town.UpgradeStructure();
  town.DemolishStructureConfirmed();
  EXPECT_TRUE(Lot(2).IsIdle());
  town.SelectLot(&Lot(1), -1);
  town.DemolishStructureConfirmed();
  ASSERT_TRUE(Lot(1).IsBeingDemolished());
  // Moves the demolition on by a second. If the next calls started it anew, the work time would
  // fall back and the comparison below would fail.
  Lot(1).Update(1.0f);
  const float workTime = Lot(1).GetWorkTime();
  town.DemolishStructureConfirmed();
  town.UpgradeStructure();
  EXPECT_EQ(Lot(1).GetWorkTime(), workTime);
  EXPECT_EQ(Lot(1).GetUpgradeInProgress(), -1);
  ExpectNothingCharged(town, 20000, 5000);
}

// The demolish button only asks; a lot that is busy is not asked about.
TEST_F(ActionsTest, DemolishingAsksTheQuestionFirst) {
  ScriptRecordingTown& town = Start();
  town.SelectLot(&Lot(1), -1);
  town.DemolishStructure();
  EXPECT_EQ(QueuedCommands(stage_.stage.Events()), (std::vector<std::u16string>{u"buttonbox|19|demolish||"}));
  EXPECT_TRUE(Lot(1).IsIdle());
  // The first question is removed, so the empty queue at the end speaks for the second call alone.
  stage_.stage.Events().Clear();
  // An upgrade in progress makes the lot busy while its structure still stands, the other half of
  // the condition from an empty lot.
  Lot(1).StartUpgrade(CLot::kResidentialSolarPanels, -1);
  town.DemolishStructure();
  EXPECT_TRUE(QueuedCommands(stage_.stage.Events()).empty());
}

TEST_F(ActionsTest, ResearchRunsOneTechAtATime) {
  ScriptRecordingTown& town = Start();
  Press(107);
  town.ResearchGreenTech();
  EXPECT_TRUE(town.bvars[bResearching]);
  EXPECT_EQ(town.ivars[iResearchTech], 0);
  EXPECT_EQ(town.fvars[fResearchElapsed], 0.0f);
  EXPECT_EQ(town.GetMoney(), 20000.0f - 2500.0f);
  EXPECT_EQ(town.moneyChanges, (std::deque<float>{-2500.0f}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"tab 1 shows group -1", "update buttons"}));
  desk_.log.clear();
  // Set by hand to something other than 0, because starting a research sets it to 0 and a restart
  // would otherwise go unnoticed.
  town.fvars[fResearchElapsed] = 3.0f;
  // Tech 1 costs 1500 and the town still has 17500, so only the running research can refuse it.
  // The refusal still refreshes the desk.
  Press(108);
  town.ResearchGreenTech();
  EXPECT_EQ(town.ivars[iResearchTech], 0);
  EXPECT_EQ(town.fvars[fResearchElapsed], 3.0f);
  EXPECT_EQ(town.GetMoney(), 20000.0f - 2500.0f);
  EXPECT_EQ(Log(), (std::vector<std::string>{"update buttons"}));
}

TEST_F(ActionsTest, ResearchAndMaterialsThatCannotBePaidOnlyRefreshTheDesk) {
  ScriptRecordingTown& town = Start();
  // One short of the cheapest package's price of 1000, and far below the 2500 for the first tech.
  town.fvars[fMoney] = 999.0f;
  // 107 is a tech the town cannot pay; 120 stands for no tech.
  for (const std::int32_t button : {107, 120}) {
    Press(button);
    town.ResearchGreenTech();
  }
  // 89 is the package that is one short, 92 one without a record, and 88 a button of the district
  // upgrades.
  for (const std::int32_t button : {89, 92, 88}) {
    Press(button);
    town.BuyMaterials();
  }
  ExpectNothingCharged(town, 999, 5000);
  EXPECT_FALSE(town.bvars[bResearching]);
  EXPECT_FALSE(town.bvars[bBuyingMaterials]);
  // One refresh for each of the five presses, with nothing else in between.
  EXPECT_EQ(Log(), std::vector<std::string>(5, "update buttons"));
}

TEST_F(ActionsTest, MaterialsAreBoughtOnePackageAtATime) {
  ScriptRecordingTown& town = Start();
  // Button 90 is package 1 at 2000, which leaves 18000 of the 20000.
  Press(90);
  town.BuyMaterials();
  EXPECT_TRUE(town.bvars[bBuyingMaterials]);
  EXPECT_EQ(town.ivars[iMaterialsPackage], 1);
  EXPECT_EQ(town.GetMoney(), 18000.0f);
  EXPECT_EQ(town.GetMaterials(), 5000.0f);  // they come when the purchase ends
  // Package 0 would cost 1000 and could be paid, so it is the purchase on its way that holds it
  // back.
  Press(89);
  town.BuyMaterials();
  EXPECT_EQ(town.ivars[iMaterialsPackage], 1);
  EXPECT_EQ(town.GetMoney(), 18000.0f);
  EXPECT_EQ(Log(), (std::vector<std::string>{"update buttons", "update buttons"}));
}

TEST_F(ActionsTest, ACreditSaleNeedsTheCreditsAndNoSaleOnItsWay) {
  ScriptRecordingTown& town = Start();
  town.data.parameters.Set(u"game_max_energy_credits", 100000.0f);
  // One credit short of the 5000 that button 98 sells.
  town.fvars[fEnergyCredits] = 4999.0f;
  Press(98);
  town.SellEnergyCredits();
  EXPECT_FALSE(town.bvars[bSellingEnergyCredits]);
  EXPECT_EQ(town.GetEnergyCredits(), 4999.0f);
  EXPECT_TRUE(town.creditChanges.empty());
  EXPECT_TRUE(town.numberPopups.empty());
  // Unlike the refused purchases, a refused sale does not refresh the desk.
  EXPECT_TRUE(Log().empty());
  town.fvars[fEnergyCredits] = 15000.0f;
  // Button 98 is still pressed. The 5000 credits leave the town at once, from 15000 to 10000.
  town.SellEnergyCredits();
  EXPECT_TRUE(town.bvars[bSellingEnergyCredits]);
  EXPECT_EQ(town.fvars[fCreditSaleAmount], 5000.0f);
  EXPECT_EQ(town.GetEnergyCredits(), 10000.0f);
  EXPECT_EQ(town.creditChanges, (std::deque<float>{-5000.0f}));
  ASSERT_EQ(town.numberPopups.size(), 1u);
  EXPECT_EQ(town.numberPopups.front().kind, kWattsNumberPopup);
  // Another sale is asked for while the first runs. The amount on sale and the credits must stay,
  // and the money is still 20000, as starting a sale pays nothing.
  Press(99);
  town.SellEnergyCredits();
  EXPECT_EQ(town.fvars[fCreditSaleAmount], 5000.0f);
  EXPECT_EQ(town.GetEnergyCredits(), 10000.0f);
  EXPECT_EQ(town.GetMoney(), 20000.0f);
}

TEST_F(ActionsTest, SmartGridsSwitchOneAtATime) {
  ScriptRecordingTown& town = Start();
  Press(94);
  town.ToggleSmartGrid();
  EXPECT_EQ(town.GetActiveSmartGrid(), 0);
  EXPECT_EQ(Lot(1).GetSmartGrid(), 0);
  Press(97);
  // Switching another grid on switches the first one off; there is no need to press its button
  // again. The lots follow the town's choice.
  town.ToggleSmartGrid();
  EXPECT_EQ(town.GetActiveSmartGrid(), 1);
  EXPECT_FALSE(town.bvars[bEnergySmartGrid]);
  EXPECT_EQ(Lot(4).GetSmartGrid(), 1);
  // The same button again switches its own grid off, which leaves -1 for none.
  town.ToggleSmartGrid();
  EXPECT_EQ(town.GetActiveSmartGrid(), -1);
  Press(94);
  town.ToggleSmartGrid();
  town.ToggleSmartGrid();
  EXPECT_EQ(town.GetActiveSmartGrid(), -1);
  // The lots keep a copy of the grid's number, so they have to be told when it is switched off
  // too.
  for (CLot* lot : town.lots) {
    EXPECT_EQ(lot->GetSmartGrid(), -1);
  }
  EXPECT_TRUE(Log().empty());
}

// The recycling centre is built on the first free district lot only; with
// none there is nothing to buy. Other upgrades build nothing.
TEST_F(ActionsTest, ADistrictUpgradeThatBuildsWantsAFreeDistrictLot) {
  ScriptRecordingTown& town = Start();
  Press(83);
  town.PurchaseDistrictUpgrade();
  EXPECT_TRUE(town.bvars[bBuyingDistrictUpgrade]);
  EXPECT_EQ(town.ivars[iDistrictUpgradeBuying], 0);
  EXPECT_EQ(town.GetMoney(), 17000.0f);
  // The price is 3000 in money and 500 in materials, from the records Start writes.
  EXPECT_EQ(town.GetMaterials(), 4500.0f);
  EXPECT_EQ(Lot(5).GetStructure(), CLot::kRecyclingCentre);
  // Lot 6 is free as well, but only the first free one is used.
  EXPECT_TRUE(Lot(6).IsEmpty());
  // One purchase at a time.
  Press(86);
  town.PurchaseDistrictUpgrade();
  EXPECT_EQ(town.ivars[iDistrictUpgradeBuying], 0);
  EXPECT_EQ(town.GetMoney(), 17000.0f);

  // The second half needs a scene with no district lot, so the first one is unloaded before Start
  // is called again.
  stage_.manager.UnloadCurrentScene();
  ScriptRecordingTown& noLot = Start(LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1"));
  // Button 85 is an upgrade that needs a lot. The town can pay for it, so the missing lot alone
  // must stop it, before anything is charged.
  Press(85);
  noLot.PurchaseDistrictUpgrade();
  ExpectNothingCharged(noLot, 20000, 5000);
  EXPECT_FALSE(noLot.bvars[bBuyingDistrictUpgrade]);
  EXPECT_EQ(noLot.ivars[iDistrictUpgradeBuying], -1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"update buttons"}));
  // Button 86 is upgrade 3, which puts nothing on a lot and so can be bought in the same scene.
  Press(86);
  noLot.PurchaseDistrictUpgrade();
  EXPECT_TRUE(noLot.bvars[bBuyingDistrictUpgrade]);
  EXPECT_EQ(noLot.ivars[iDistrictUpgradeBuying], 3);
}

// Hydro power wants lots 0 and 4, the wind finds none on 2 and 6, and a
// solar facility is shaded by an old coal plant beside it.
TEST_F(ActionsTest, FacilitiesArePlacedByTheEnergyDistrictsRules) {
  // Lots 20 and 21 are patterns: their states are copied onto the lots beside the solar ones,
  // which is quicker than building each neighbour.
  ScriptRecordingTown& town = Start(EnergyLots() + LotText(20, 900, 500, "Occupied Facility", "OLD_COAL_PLANT") +
                                    LotText(21, 960, 500, "Occupied Residential", "OLD_HOME_1"));
  town.ivars[iDistrict] = 2;
  // Fills the town's money and materials again before each build, so that no build fails for its
  // cost, and returns what the placement rules made of the lot.
  const auto build = [&](std::int32_t id, std::int32_t button) {
    town.fvars[fMoney] = 5000.0f;
    town.fvars[fMaterials] = 5000.0f;
    town.SelectLot(&Lot(id), -1);
    Press(button);
    town.BuildStructure();
    return Lot(id).IsWellPlaced();
  };
  EXPECT_FALSE(build(3, 34));  // hydro
  EXPECT_TRUE(build(4, 34));
  EXPECT_FALSE(build(2, 35));  // wind
  EXPECT_FALSE(build(6, 35));
  EXPECT_TRUE(build(7, 35));
  EXPECT_TRUE(build(15, 36));  // solar beside nothing
  // Lot 14 is the neighbour of 15 and lot 8 that of 13. The plant on 14 must therefore not matter
  // to lot 13.
  Lot(14).CopyStateFrom(&Lot(20));
  EXPECT_TRUE(build(13, 36));  // lot 8 is empty
  Lot(8).CopyStateFrom(&Lot(21));
  // Set to false first, because the update leaves this value alone beside a home. A rule that set
  // it to true would show here.
  Lot(13).SetWellPlaced(false);
  town.UpdateFacilityPlacement(&Lot(13));
  EXPECT_FALSE(Lot(13).IsWellPlaced());  // beside a home: unchanged
  Lot(8).CopyStateFrom(&Lot(20));
  // Set to true first, so the false below can only come from the update.
  Lot(13).SetWellPlaced(true);
  town.UpdateFacilityPlacement(&Lot(13));
  EXPECT_FALSE(Lot(13).IsWellPlaced());  // beside coal
  // Lot 15 was built before the coal plant came to lot 14. Its verdict changes only now that it is
  // updated.
  town.UpdateFacilityPlacement(&Lot(15));
  EXPECT_FALSE(Lot(15).IsWellPlaced());
  EXPECT_TRUE(town.HasBadlyPlacedFacility(CLot::kSolarGroup));
  // The coal plants come down: the solar lots they shaded are well placed again.
  town.RecheckSolarNeighbours(8);
  // The call names the lot whose plant goes. It puts the lot beside 8 right but not lot 15, whose
  // plant stands on 14.
  EXPECT_TRUE(Lot(13).IsWellPlaced());
  EXPECT_FALSE(Lot(15).IsWellPlaced());
  town.RecheckSolarNeighbours(14);
  EXPECT_TRUE(Lot(15).IsWellPlaced());
  EXPECT_FALSE(town.HasBadlyPlacedFacility(CLot::kSolarGroup));
  // The hydro plant built on lot 3 is still there, and rechecking the solar lots does not touch
  // it.
  EXPECT_TRUE(town.HasBadlyPlacedFacility(CLot::kHydroGroup));
}

TEST_F(ActionsTest, SolarBesideCoalIsBadlyPlacedUntilTheCoalGoes) {
  ScriptRecordingTown& town = Start(EnergyLots() + LotText(20, 900, 500, "Occupied Facility", "OLD_COAL_PLANT"));
  town.ivars[iDistrict] = 2;
  // The plants go where the two solar lots will have them as neighbours: 4 beside 0, and 6 beside
  // 2. Here the coal is there first, so building has to judge the place by itself.
  Lot(4).CopyStateFrom(&Lot(20));
  Lot(6).CopyStateFrom(&Lot(20));
  town.SelectLot(&Lot(0), -1);
  Press(36);
  town.BuildStructure();
  EXPECT_FALSE(Lot(0).IsWellPlaced());
  town.SelectLot(&Lot(2), -1);
  // Button 36 is still pressed, so this builds the same kind of facility on lot 2.
  town.BuildStructure();
  EXPECT_FALSE(Lot(2).IsWellPlaced());
  // Lots that shade nothing change nothing.
  town.RecheckSolarNeighbours(3);
  town.RecheckSolarNeighbours(0);
  // Lots 3 and 0 are no neighbours whose coal shades anything, so the verdict on lot 0 has to stay
  // as it was.
  EXPECT_FALSE(Lot(0).IsWellPlaced());
  town.RecheckSolarNeighbours(4);
  EXPECT_TRUE(Lot(0).IsWellPlaced());
  // Each plant shades its own neighbour only: the end of the one on lot 4 leaves lot 2 badly
  // placed until lot 6 is rechecked.
  EXPECT_FALSE(Lot(2).IsWellPlaced());
  town.RecheckSolarNeighbours(6);
  EXPECT_TRUE(Lot(2).IsWellPlaced());
}

// The representative speaks of the first thing that applies.
TEST_F(ActionsTest, TheRepresentativeSpeaksOfTheTownsFirstWant) {
  ScriptRecordingTown& town = Start();
  // Each case gives all of the values the choice depends on, so none is left from the case before.
  struct Case {
    float money;
    float credits;
    float materials;
    bool sandbox;
    const char16_t* dialogue;
  };
  // The values stand on both sides of each border. Money is short at 499 and enough at 500, and
  // more than 5000 credits change the advice. Materials are short at 499, where 12500 in money
  // makes the difference. The sandbox and the goals come last, when nothing is short.
  const Case cases[] = {{499, 5001, 5000, false, u"dialogue suburbs_nomoney1"},
                        {499, 5000, 5000, false, u"dialogue suburbs_nomoney2"},
                        {12499, 0, 499, false, u"dialogue suburbs_nomaterials2"},
                        {12500, 0, 499, false, u"dialogue suburbs_nomaterials1"},
                        {500, 0, 500, true, u"dialogue suburbs_sandbox"},
                        {500, 0, 500, false, u"dialogue suburbs_goals"}};
  for (const Case& each : cases) {
    town.fvars[fMoney] = each.money;
    town.fvars[fEnergyCredits] = each.credits;
    town.fvars[fMaterials] = each.materials;
    town.sandboxMode = each.sandbox;
    town.dialogues.clear();
    town.ConsultDistrictRep();
    EXPECT_EQ(town.dialogues, (std::vector<std::u16string>{each.dialogue}));
  }
  town.sandboxMode = false;
  town.ivars[iDistrict] = 0;
  town.dialogues.clear();
  // The same values as in the last case, so only the beginning of the dialogue's name changes with
  // the district.
  town.ConsultDistrictRep();
  EXPECT_EQ(town.dialogues, (std::vector<std::u16string>{u"dialogue ag_goals"}));
  // Level 2 has no representative; nor has a district that is none of the nine.
  town.dialogues.clear();
  for (const auto& [level, district] : {std::pair{2, 5}, std::pair{1, 9}, std::pair{1, -1}}) {
    town.ivars[iLevel] = level;
    town.ivars[iDistrict] = district;
    town.ConsultDistrictRep();
  }
  EXPECT_TRUE(town.dialogues.empty());
}

TEST_F(ActionsTest, TheEnergyDistrictsRepresentativeSpeaksOfPlacement) {
  ScriptRecordingTown& town = Start(EnergyLots());
  town.ivars[iDistrict] = 2;
  // Returns the first dialogue, or an empty text if none was started, so that a failure prints a
  // readable difference.
  const auto says = [&town]() {
    town.dialogues.clear();
    town.ConsultDistrictRep();
    return town.dialogues.empty() ? std::u16string() : town.dialogues.front();
  };
  EXPECT_EQ(says(), u"dialogue energy_goals");  // empty lots, no goals
  // The construction is started on the lot itself, which does not judge the place. The update
  // after it does that.
  Lot(3).StartConstruction(43);  // hydro on a lot it does not suit
  town.UpdateFacilityPlacement(&Lot(3));
  EXPECT_EQ(says(), u"dialogue energy_badhydro");
  Lot(2).StartConstruction(44);
  town.UpdateFacilityPlacement(&Lot(2));
  // The badly placed hydro plant is still there, so the wind is looked at before the hydro; the
  // solar check below comes before both.
  EXPECT_EQ(says(), u"dialogue energy_badwind");
  Lot(0).StartConstruction(45);
  // Nothing shades lot 0 here, so the bad placement is set by hand instead of by the rules.
  Lot(0).SetWellPlaced(false);
  EXPECT_EQ(says(), u"dialogue energy_badsolar");
}

TEST_F(ActionsTest, AFactoidIsOneOfFortyEight) {
  ScriptRecordingTown& town = Start();
  // A fixed seed makes each run draw the same hundred numbers, so a failure can be repeated.
  SeedRandom(7);
  for (int i = 0; i < 100; ++i) {
    town.ShowGreenGuideFactoid();
  }
  ASSERT_EQ(town.dialogues.size(), 100u);
  for (const std::u16string& dialogue : town.dialogues) {
    // Looks for the text at position 0 only. It is an ASSERT because the next line relies on these
    // 16 characters and reads the number right behind them.
    ASSERT_EQ(dialogue.rfind(u"dialogue factoid", 0), 0u);
    const int n = std::stoi(std::string(dialogue.begin() + 16, dialogue.end()));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 48);
  }
}

// Moving a facility: the empty lots show it by group and placement; it takes
// its whole state along and leaves bare ground.
TEST_F(ActionsTest, AFacilityMovesWithItsWholeState) {
  ScriptRecordingTown& town = Start(EnergyLots());
  town.ivars[iDistrict] = 2;
  Lot(3).StartConstruction(43);
  // Far longer than the construction takes: a facility can be moved only once it is idle.
  Lot(3).Update(100.0f);  // built
  ASSERT_TRUE(Lot(3).IsIdle());
  town.UpdateFacilityPlacement(&Lot(3));
  // A mark with no part in the placement, to show later that the whole state moved and not the
  // structure alone.
  Lot(3).SetSmartGrid(2);
  town.SelectLot(&Lot(3), -1);
  town.ToggleRelocateFacility();
  EXPECT_TRUE(town.bvars[bRelocatingFacility]);
  EXPECT_EQ(town.ivars[iRelocateLotId], 3);
  // The picture tells structure and placement apart: for this plant 2 is badly placed, and 1, seen
  // further down on lot 4, is well placed.
  EXPECT_EQ(town.ivars[iRelocateFacility], 2);  // the small hydro plant: badly placed
  EXPECT_TRUE(Lot(3).IsRelocating());
  // While a move is on, selecting an empty lot ends it there. There is no separate call for
  // putting the facility down.
  town.SelectLot(&Lot(4), -1);
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
  EXPECT_EQ(town.ivars[iRelocateLotId], -1);
  EXPECT_EQ(town.ivars[iRelocateFacility], -1);
  EXPECT_EQ(Lot(4).GetStructure(), 43);
  EXPECT_EQ(Lot(4).GetSmartGrid(), 2);
  // The facility was badly placed on lot 3, so the placement must have been judged anew for lot 4
  // and not carried along.
  EXPECT_TRUE(Lot(4).IsWellPlaced());
  EXPECT_FALSE(Lot(4).IsEmpty());
  EXPECT_TRUE(Lot(3).IsEmpty());
  EXPECT_EQ(Lot(3).GetStructure(), 0);
  EXPECT_EQ(Lot(3).StructureImage(), nullptr);
  // Moved back by the toggle and cancelled by selecting the source again.
  town.ToggleRelocateFacility();
  EXPECT_EQ(town.ivars[iRelocateFacility], 1);
  // Selecting the source itself ends the move without changing the lot.
  town.SelectLot(&Lot(4), -1);
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
  EXPECT_FALSE(Lot(4).IsRelocating());
}

TEST_F(ActionsTest, ABusyOrMissingSourceCancelsTheMove) {
  ScriptRecordingTown& town = Start(EnergyLots());
  town.ivars[iDistrict] = 2;
  Lot(3).StartConstruction(44);
  // Still being built: it cannot be moved.
  town.SelectLot(&Lot(3), -1);
  // The toggle refuses a lot that is still being built, so the state stays off and the same call
  // succeeds after the update.
  town.ToggleRelocateFacility();
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
  Lot(3).Update(100.0f);
  town.ToggleRelocateFacility();
  ASSERT_TRUE(town.bvars[bRelocatingFacility]);
  EXPECT_EQ(town.ivars[iRelocateFacility], 3);
  // The source becomes busy after the move has begun. The town therefore has to look at it again
  // when the target is selected, not only at the toggle.
  Lot(3).StartDemolition();
  town.SelectLot(&Lot(4), -1);
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
  EXPECT_TRUE(Lot(4).IsEmpty());
  // The structure is still named while its demolition runs; nothing was taken from the source.
  EXPECT_EQ(Lot(3).GetStructure(), 44);
  // A damaged save names a source that is no lot.
  town.bvars[bRelocatingFacility] = true;
  town.ivars[iRelocateLotId] = 77;
  // Lot 77 is not in the scene. The look-up finds nothing, so the move is dropped and the selected
  // lot stays empty.
  town.SelectLot(&Lot(6), -1);
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
  EXPECT_TRUE(Lot(6).IsEmpty());
}

// While a facility moves, an empty lot under the mouse shows it; a picture
// number a damaged save gives outside the seven shows none.
TEST_F(ActionsTest, AnEmptyLotUnderTheMouseShowsTheFacilityBeingMoved) {
  ScriptRecordingTown& town = Start();
  town.Update(0.0f);
  town.bvars[bRelocatingFacility] = true;
  // The place of lot 3, the empty facility lot of the scene.
  gMouseX = 220.0f;
  gMouseY = 100.0f;
  // 4 lies within the seven pictures, numbered 0 to 6; 7 and -1 are the first numbers outside on
  // either side.
  for (const auto& [picture, shown] : {std::pair{4, true}, std::pair{7, false}, std::pair{-1, false}}) {
    town.ivars[iRelocateFacility] = picture;
    town.Update(0.0f);
    EXPECT_TRUE(Lot(3).IsHovered());
    // The lot counts as hovered in all three cases, so a missing picture comes from its number and
    // not from the mouse.
    EXPECT_EQ(Lot(3).GetOverlayIcon(), shown ? town.facilityImages[4].get() : nullptr) << picture;
  }
}

}  // namespace
