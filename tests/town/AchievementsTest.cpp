// The achievements' rules on small towns whose lots the test sets up: which
// are earned when, in which order their boxes are queued, and what stays earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/EventManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LotStage.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

using F = CLot::StateFlag;

// Structures by number, and what their lots are.
constexpr std::int32_t kOldHome = 1;
constexpr std::int32_t kPreFab = 7;
constexpr std::int32_t kZeroEnergyHome = 14;
constexpr std::int32_t kOldFarm = 15;
constexpr std::int32_t kBioFarm = 18;
constexpr std::int32_t kOldShop = 23;
constexpr std::int32_t kShop = 32;
constexpr std::int32_t kRetail = 35;
constexpr std::int32_t kIndustry = 38;
constexpr std::int32_t kCoalPlant = 41;
constexpr std::int32_t kHydro = 43;
constexpr std::int32_t kWind = 44;
constexpr std::int32_t kSolar = 45;
constexpr std::int32_t kPark1 = 46;
constexpr std::int32_t kPark2 = 47;

// Each of these sets names one flag for whether the lot is occupied, one for its kind and one for
// the work going on there. Start checks each flag after restoring the lot, so a set the lot would
// not take fails the test at once.
const std::vector<F> kHome = {F::Occupied, F::Residential, F::Idle};
const std::vector<F> kCommerce = {F::Occupied, F::Commercial, F::Idle};
const std::vector<F> kNature = {F::Occupied, F::Natural, F::Idle};
const std::vector<F> kPlant = {F::Occupied, F::Facility, F::Idle};
const std::vector<F> kEmptyHome = {F::Empty, F::Residential, F::Idle};
// A commercial lot with work running. The wind vane case uses it to show that such a lot is not
// counted: it has no upgrades, yet box 34 is still earned.
const std::vector<F> kShopBuilding = {F::Occupied, F::Commercial, F::UnderConstruction};
const std::vector<F> kHomeBuilding = {F::Occupied, F::Residential, F::UnderConstruction};
const std::vector<F> kHomeComingDown = {F::Occupied, F::Residential, F::BeingDemolished};
const std::vector<F> kNatureBuilding = {F::Occupied, F::Natural, F::UnderConstruction};
// A lot at the moment its demolition ends: empty, still naming what came down.
const std::vector<F> kHomeJustDemolished = {F::Empty, F::Residential, F::Idle};
// The energy district's counterpart: the lot is empty but still has the facility's structure
// number, which is how the rules can tell that a coal plant came down.
const std::vector<F> kPlantJustDemolished = {F::Empty, F::Facility, F::Idle};

// One lot of a fixture town, ids from 1 in the order given.
struct LotAs {
  std::int32_t structure;
  std::vector<F> flags;
  // The numbers of the upgrades the lot has finished.
  std::vector<std::int32_t> upgrades = {};
  // -1 means none. In the cases of a finished upgrade it often repeats a number from the list, as
  // in {12}, 12, because the rules are asked while the lot still names the upgrade that has just
  // ended.
  std::int32_t upgradeInProgress = -1;
  // Only the facility rules of these cases depend on it, so homes and shops leave it at its
  // default.
  bool wellPlaced = true;
};

// What the rules are asked, and of which lot (0: none).
struct Ask {
  // The members' order lets a case be written as a short list: {true} asks about income alone, and
  // {true, false, false, 17, 1} adds event 17 on lot 1. The cases use event 13 for a finished
  // construction, 15 for a demolition and 17 for an upgrade. The income check can stay on in them
  // because Start sets the figures to zero.
  bool income = false;
  bool districtUpgrade = false;
  bool facility = false;
  std::int32_t event = 0;
  std::int32_t lot = 0;
};

// Builds a small town, asks the rules and reads the answer from two places: the queue of boxes,
// which keeps the order, and the town's flags, which keep what was earned. A test calls Start
// first, then changes the town's values, then calls Check. Changes made before Start would be
// lost.
class AchievementsTest : public ::testing::Test {
 protected:
  // A district-5 town of those lots, with no income, credits or meters.
  CQuillhaven& Start(const std::vector<LotAs>& lots) {
    std::string scene;
    for (std::size_t i = 0; i < lots.size(); ++i) {
      // Each lot starts as an empty residential one, whatever it is to become, and gets its real
      // state below. Ids count from 1 because the rules' cases use 0 for no lot, and the places
      // lie 100 apart.
      scene += LotText(static_cast<std::int32_t>(i + 1), 100 + 100 * static_cast<int>(i), 300, "Empty Residential");
    }
    CQuillhaven& town = stage_.Start(scene);
    for (std::size_t i = 0; i < lots.size(); ++i) {
      const LotAs& as = lots[i];
      // The state goes in as saved text, by the way a saved game is restored. That allows states
      // that playing would reach only after a long time, such as a finished upgrade on a lot just
      // asked about.
      SavedLot saved = Saved(as.structure, as.flags);
      saved.upgrades = as.upgrades;
      saved.upgrade = as.upgradeInProgress;
      saved.wellPlaced = as.wellPlaced;
      // A construction or demolition keeps both scaffolds' places.
      for (F work : {F::UnderConstruction, F::BeingDemolished}) {
        if (std::find(as.flags.begin(), as.flags.end(), work) != as.flags.end()) {
          // Two entries, one for each scaffold, both at their beginning.
          saved.playbacks = {{0, 0}, {0, 0}};
        }
      }
      const CLot& lot = stage_.Restored(static_cast<std::int32_t>(i + 1), saved.Text());
      for (F flag : as.flags) {
        EXPECT_TRUE(lot.GetStateFlags()[flag]) << "lot " << i + 1 << " did not take its state";
      }
    }
    // With the figures at zero nothing is earned by accident, so each box in a case comes from
    // what the case itself sets.
    for (BankFloat value : {fHappiness, fEnvironment, fDailyIncome, fDailyEnergyCredits}) {
      town.fvars[value] = 0.0f;
    }
    // With a maximum of 100 a meter's value is also its share in percent, which keeps the cases
    // easy to read.
    town.fvars[fMaxHappiness] = 100.0f;
    town.fvars[fMaxEnvironment] = 100.0f;
    // Whatever the start and the restoring have queued goes, so the queue later holds only what
    // the rules add.
    gEventManager->Clear();
    return town;
  }
  void Check(CQuillhaven& town, const Ask& ask) {
    // Lot 0 becomes a null pointer, for the checks that belong to no lot.
    town.CheckAchievements(ask.income, ask.districtUpgrade, ask.facility, ask.event,
                           ask.lot != 0 ? &stage_.Lot(ask.lot) : nullptr);
  }
  // The achievements whose boxes are queued, in order; anything else queued is an error.
  static std::vector<int> QueuedBoxes() {
    std::vector<int> boxes;
    // The records are read and left in place, so boxes pile up over several checks until a test
    // clears the queue. The first argument is the same for all of them, and the second is the
    // achievement's number.
    for (const auto& record : gEventManager->Queue()) {
      EXPECT_EQ(record->command, u"buttonbox");
      EXPECT_EQ(record->arg1, u"20");
      boxes.push_back(WideToInt(record->arg2));
    }
    return boxes;
  }
  static std::vector<int> Earned(const CQuillhaven& town) {
    // The index is the achievement's number, so the list comes out in rising order, whatever the
    // order of earning.
    std::vector<int> earned;
    for (std::size_t id = 0; id < town.achievementsEarned.size(); ++id) {
      if (town.achievementsEarned[id]) {
        earned.push_back(static_cast<int>(id));
      }
    }
    return earned;
  }

  LotStage stage_;
};

// One row of the table: a town, a change made after Start, one question and the boxes expected in
// the order they are queued.
struct RuleCase {
  const char* name;
  std::vector<LotAs> lots;
  std::function<void(CQuillhaven&)> setUp;
  Ask ask;
  std::vector<int> boxes;
};

// For cases that change nothing. The test calls setUp without looking, and calling an empty
// std::function would throw.
void Nothing(CQuillhaven&) {}

// Sets the second kind of town the rules know, and fills in nearly everything that would earn
// boxes elsewhere. A case here passes only if the rules leave out the income, meter, group and
// district-upgrade achievements.
void EnergyDistrict(CQuillhaven& town) {
  town.ivars[iDistrict] = 2;
  // Nothing but the district's own may be earned there, however rich and happy the town.
  town.fvars[fDailyIncome] = 20000.0f;
  town.fvars[fDailyEnergyCredits] = 9000.0f;
  town.fvars[fHappiness] = 100.0f;
  town.fvars[fEnvironment] = 100.0f;
  town.districtUpgradeBought.fill(true);
  town.districtUpgradesApplied.fill(true);
  town.groupsBuilt.fill(true);
}

// Bike paths (upgrade 3, tracking row 1) are being bought, and have been in all districts but the one given.
std::function<void(CQuillhaven&)> BikePathsBoughtOutside(int missingDistrict) {
  // The number is captured by value, since the returned function is called after this one has
  // ended. A negative number leaves the row complete.
  return [missingDistrict](CQuillhaven& town) {
    town.ivars[iDistrictUpgradeBuying] = 3;
    town.districtUpgradeTracking[1].fill(true);
    if (missingDistrict >= 0) {
      // One district without the upgrade is enough to withhold the achievement; the case with
      // district 8 shows it for the last of the nine.
      town.districtUpgradeTracking[1][static_cast<std::size_t>(missingDistrict)] = false;
    }
  };
}

// Upgrades 0, 1, 4 and 5 on one old home. Together they earn 14, 15, 29, 30 and 31 when it is the
// only lot. It must stand below kHome and above the table, because objects of one source file are
// built in the order they are defined and each copies the one before.
const LotAs kOldHomeAllGreen{kOldHome, kHome, {0, 1, 4, 5}};

// The boxes are listed in queue order, which need not be rising: a zero-energy home alone gives
// 16, 43, 42. Several rows come in pairs that differ in one thing, so that a failure points at one
// condition. Box 42, for instance, comes with three new structures against one old one, not with
// one against one, and not while any lot is being built or is coming down.
const RuleCase kRuleCases[] = {
    // A day's pay: the figures' thresholds, each reached at its value.
    {"income below the first threshold", {}, [](CQuillhaven& t) { t.fvars[fDailyIncome] = 4999.0f; }, {true}, {}},
    {"income at the first threshold", {}, [](CQuillhaven& t) { t.fvars[fDailyIncome] = 5000.0f; }, {true}, {8}},
    {"income jumping past the second earns both, in order",
     {},
     [](CQuillhaven& t) { t.fvars[fDailyIncome] = 10001.0f; },
     {true},
     {8, 9}},
    {"income counts only on an income check", {}, [](CQuillhaven& t) { t.fvars[fDailyIncome] = 20000.0f; }, {}, {}},
    {"credits at the top threshold", {}, [](CQuillhaven& t) { t.fvars[fDailyEnergyCredits] = 7500.0f; }, {true},
     {11, 12, 13}},
    {"income before credits",
     {},
     [](CQuillhaven& t) {
       // 15000 reaches all three income thresholds at once, so 8, 9 and 10 are queued together.
       t.fvars[fDailyIncome] = 15000.0f;
       // 2500 reaches the first credit threshold but not those of 12 and 13. Box 11 stands behind
       // the income boxes although both figures were set before the check.
       t.fvars[fDailyEnergyCredits] = 2500.0f;
     },
     {true},
     {8, 9, 10, 11}},
    // The meters, on every call.
    {"happiness before environment",
     {},
     [](CQuillhaven& t) {
       // 50 of 100 is half, which earns 0 and 1 but not 2.
       t.fvars[fHappiness] = 50.0f;
       t.fvars[fEnvironment] = 90.0f;
       // The maximum is lowered to the value, so the share is full at 90. A rule that looked at
       // the bare value would not be at its end here.
       t.fvars[fMaxEnvironment] = 90.0f;
     },
     {},
     {0, 1, 3, 4, 5}},
    {"a district maximum of 0 gives no share",
     {},
     [](CQuillhaven& t) {
       // Dividing 10 by a maximum of 0 would give infinity in floating point, which passes each
       // threshold. The expected empty list shows that this maximum is left out.
       t.fvars[fHappiness] = 10.0f;
       t.fvars[fMaxHappiness] = 0.0f;
     },
     {},
     {}},
    {"a negative maximum gives no share either",
     {},
     [](CQuillhaven& t) {
       // -10 divided by -10 is 1, a full share, so without a test of the sign this town would earn
       // all three environment boxes.
       t.fvars[fEnvironment] = -10.0f;
       t.fvars[fMaxEnvironment] = -10.0f;
     },
     {},
     {}},
    // District upgrades.
    {"bike paths bought in all nine districts", {}, BikePathsBoughtOutside(-1), {false, true}, {24}},
    {"bike paths missing in one district", {}, BikePathsBoughtOutside(8), {false, true}, {}},
    {"the district-wide ones need a district-upgrade check", {}, BikePathsBoughtOutside(-1), {true}, {}},
    {"an upgrade outside the six tests no row",
     {},
     [](CQuillhaven& t) {
       // The six upgrades have the numbers 0 to 5. All rows are filled so that reading any row for
       // number 6 would show up as a box.
       t.ivars[iDistrictUpgradeBuying] = 6;
       for (auto& row : t.districtUpgradeTracking) {
         row.fill(true);
       }
     },
     {false, true},
     {}},
    {"the recycling centre's row",
     {},
     [](CQuillhaven& t) {
       // Upgrade 0 uses row 0. In these cases the box is 23 plus the row: row 0 gives 23, row 1
       // gives 24, row 4 gives 27 and row 5 gives 28.
       t.ivars[iDistrictUpgradeBuying] = 0;
       t.districtUpgradeTracking[0].fill(true);
     },
     {false, true},
     {23}},
    {"the mass transit's row is the fifth",
     {},
     [](CQuillhaven& t) {
       // The upgrade's number is not its row: number 1 belongs to row 4. Filling that row alone
       // proves that the right one is read.
       t.ivars[iDistrictUpgradeBuying] = 1;
       t.districtUpgradeTracking[4].fill(true);
     },
     {false, true},
     {27}},
    {"the charging stations' row is the last",
     {},
     [](CQuillhaven& t) {
       // Number 2 belongs to row 5, so number and row differ here too.
       t.ivars[iDistrictUpgradeBuying] = 2;
       t.districtUpgradeTracking[5].fill(true);
     },
     {false, true},
     {28}},
    {"all six in the district, then all six anywhere",
     {},
     [](CQuillhaven& t) {
       // Two separate arrays: the one for bought upgrades earns 21 and the one for applied
       // upgrades earns 38. The next case fills only the second and gets only 38.
       t.districtUpgradeBought.fill(true);
       t.districtUpgradesApplied.fill(true);
     },
     {false, true},
     {21, 38}},
    {"all six applied somewhere but not here",
     {},
     [](CQuillhaven& t) { t.districtUpgradesApplied.fill(true); },
     {false, true},
     {38}},
    // Upgrades finished.
    {"every counted lot with every pair", {kOldHomeAllGreen}, Nothing, {true, false, false, 17, 1},
     {14, 15, 29, 30, 31}},
    {"a lot being built blocks only the spread",
     {kOldHomeAllGreen, {kPreFab, kHomeBuilding}},
     Nothing,
     {true, false, false, 17, 1},
     {15, 29, 30, 31}},
    {"a zero-energy home cannot be upgraded and blocks the spread",
     {kOldHomeAllGreen, {kZeroEnergyHome, kHome}},
     Nothing,
     {true, false, false, 17, 1},
     {15}},
    {"an old shop goes green only with the commercial upgrade",
     {{kOldShop, kCommerce, {0, 8}}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 29}},
    {"an old shop gone green",
     {{kOldShop, kCommerce, {7, 8}}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 15, 29}},
    {"wind vanes on every steady commercial lot",
     {{kShop, kCommerce, {12}, 12}, {kRetail, kCommerce, {12}}, {kIndustry, kShopBuilding}},
     Nothing,
     {true, false, false, 17, 1},
     {15, 34}},
    {"wind vanes missing on one commercial lot",
     {{kShop, kCommerce, {12}, 12}, {kRetail, kCommerce, {11}}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 15}},
    {"bike to work everywhere, the lot with all its upgrades",
     {{kShop, kCommerce, {8, 9, 10, 11, 12}, 11}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 15, 29, 30, 31, 35, 19}},
    {"rain barrels on every steady home, empty ones included",
     {{kPreFab, kHome, {6}, 6}, {0, kEmptyHome}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 15}},
    {"rain barrels on every steady home",
     {{kPreFab, kHome, {6}, 6}, {kPreFab, kHomeComingDown}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 15, 32}},
    {"eco gardens leave the farms out",
     {{kPreFab, kHome, {2}, 2}, {kBioFarm, kHome, {3}}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 15, 33}},
    {"greenculture on every steady farm",
     {{kBioFarm, kHome, {3}, 3}, {kPreFab, kHome, {2}}},
     Nothing,
     {true, false, false, 17, 1},
     {14, 15, 36}},
    // Constructions finished.
    {"a park beside one still being built",
     {{kPark1, kNature}, {kPark2, kNatureBuilding}},
     Nothing,
     {true, false, false, 13, 1},
     {}},
    {"a park beside a second steady park", {{kPark1, kNature}, {kPark2, kNature}}, Nothing,
     {true, false, false, 13, 1}, {16, 6}},
    {"a zero-energy home on its own", {{kZeroEnergyHome, kHome}}, Nothing, {true, false, false, 13, 1},
     {16, 43, 42}},
    {"every group built", {{kPreFab, kHome}}, [](CQuillhaven& t) { t.groupsBuilt.fill(true); },
     {true, false, false, 13, 1}, {16, 37, 42}},
    {"a shop, a retail and an industry beside an old home",
     {{kShop, kCommerce}, {kRetail, kCommerce}, {kIndustry, kCommerce}, {kOldHome, kHome}},
     Nothing,
     {true, false, false, 13, 1},
     {44, 42}},
    {"the market needs an industry",
     {{kShop, kCommerce}, {kRetail, kCommerce}, {kOldHome, kHome}},
     Nothing,
     {true, false, false, 13, 1},
     {42}},
    {"new ones outnumber old ones only with no work running",
     {{kShop, kCommerce}, {kRetail, kCommerce}, {kOldHome, kHome}, {kPreFab, kHomeBuilding}},
     Nothing,
     {true, false, false, 13, 1},
     {}},
    {"as many new ones as old ones", {{kShop, kCommerce}, {kOldHome, kHome}}, Nothing, {true, false, false, 13, 1},
     {}},
    // Demolitions finished.
    {"the last old structure came down",
     {{kOldHome, kHomeJustDemolished}, {kPreFab, kHome}},
     Nothing,
     {true, false, false, 15, 1},
     {22, 42}},
    {"another old structure stands",
     {{kOldHome, kHomeJustDemolished}, {kPreFab, kHome}, {kPreFab, kHome}, {kOldShop, kCommerce}},
     Nothing,
     {true, false, false, 15, 1},
     {42}},
    {"another lot is coming down",
     {{kOldHome, kHomeJustDemolished}, {kPreFab, kHomeComingDown}},
     Nothing,
     {true, false, false, 15, 1},
     {}},
    {"a new structure that came down", {{kPreFab, kHomeJustDemolished}, {kPreFab, kHome}}, Nothing,
     {true, false, false, 15, 1}, {42}},
    // The energy and waste district: its facilities and its demolitions only.
    {"a well-placed wind facility built there",
     {{kWind, kPlant}, {kZeroEnergyHome, kHome}},
     EnergyDistrict,
     {true, true, false, 13, 1},
     {40}},
    {"a badly placed facility", {{kSolar, kPlant, {}, -1, false}}, EnergyDistrict, {true, false, false, 13, 1}, {}},
    {"the coal plant came down with every solar facility well placed",
     {{kCoalPlant, kPlantJustDemolished}, {kSolar, kPlant}, {kSolar, kPlant}},
     EnergyDistrict,
     {true, false, false, 15, 1},
     {22, 39}},
    {"the coal plant came down with a solar facility badly placed",
     {{kCoalPlant, kPlantJustDemolished}, {kSolar, kPlant}, {kSolar, kPlant, {}, -1, false}},
     EnergyDistrict,
     {true, false, false, 15, 1},
     {22}},
    {"the coal plant came down with no solar facility",
     {{kCoalPlant, kPlantJustDemolished}, {kHydro, kPlant}},
     EnergyDistrict,
     {true, false, false, 15, 1},
     {22}},
    {"a day's pay there", {}, EnergyDistrict, {true}, {}},
    {"a demolition there tests the lot's own facility first",
     {{kHydro, kPlantJustDemolished}},
     EnergyDistrict,
     {true, false, false, 15, 1},
     {41}},
};

// AchievementsTest is a plain fixture that the tests below use as well, so the parameter comes in
// through the interface class beside it.
class AchievementRulesTest : public AchievementsTest, public ::testing::WithParamInterface<RuleCase> {};

// The order matters: Start sets the values to zero, setUp puts the case's own in their place, and
// only then are the rules asked.
TEST_P(AchievementRulesTest, EarnsTheCaseBoxesInOrder) {
  const RuleCase& rule = GetParam();
  CQuillhaven& town = Start(rule.lots);
  rule.setUp(town);
  Check(town, rule.ask);
  EXPECT_EQ(QueuedBoxes(), rule.boxes);
  // The flags are read in rising order, so the expected boxes are sorted first: 16, 43, 42 becomes
  // 16, 42, 43. The comparison also catches an achievement that is marked without a box.
  EXPECT_EQ(Earned(town), [&] {
    std::vector<int> sorted = rule.boxes;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }());
}

// The last argument makes each test's name from its case. GoogleTest needs these names to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Rules, AchievementRulesTest, ::testing::ValuesIn(kRuleCases), CaseName<RuleCase>);

TEST_F(AchievementsTest, AnEarnedAchievementIsNeverAnnouncedAgain) {
  // The capture has to exist before the checks, since their log lines are looked up at the end.
  LogCapture log;
  CQuillhaven& town = Start({});
  town.fvars[fDailyIncome] = 5000.0f;
  Check(town, {true});
  // 12000 reaches both of the first two thresholds, but only the second is new. The queue still
  // holds box 8 from the first check, so a repeat would show as 8, 8, 9.
  town.fvars[fDailyIncome] = 12000.0f;
  Check(town, {true});
  EXPECT_EQ(QueuedBoxes(), (std::vector<int>{8, 9}));
  EXPECT_TRUE(log.Contains("ACHIEVEMENT: MONEY BAGS"));
  EXPECT_TRUE(log.Contains("ACHIEVEMENT: BIG SPENDER"));
  // One already earned before the level stays quiet.
  gEventManager->Clear();
  town.achievementsEarned[10] = true;
  // 16000 is beyond the third threshold too, so only the flag set by hand keeps box 10 out of the
  // queue.
  town.fvars[fDailyIncome] = 16000.0f;
  Check(town, {true});
  EXPECT_TRUE(QueuedBoxes().empty());
}

TEST_F(AchievementsTest, TheDistrictWideOnesLogTheirNumberAndToken) {
  LogCapture log;
  CQuillhaven& town = Start({});
  // The helper returns a function, which is called at once on the town; -1 leaves no district out.
  BikePathsBoughtOutside(-1)(town);
  Check(town, {false, true});
  EXPECT_TRUE(log.Contains("ACHIEVEMENT 24: ACHIEVEMENT_TOUR_DE_QUILLHAVEN"));
}

// The first farm with everything is the farmer's; afterwards farms count as homes, old or new.
TEST_F(AchievementsTest, TheFarmerFirstThenTheRenovatorAndTheUpgrader) {
  // Both farms have upgrades 1, 3, 4, 5 and 6; the old one also has 0. Both name 6 as the upgrade
  // just finished.
  CQuillhaven& town = Start({{kOldFarm, kHome, {0, 1, 3, 4, 5, 6}, 6}, {kBioFarm, kHome, {1, 3, 4, 5, 6}, 6}});
  Check(town, {false, false, false, 17, 1});
  // The same lot is asked about again on purpose. The first time its full set earns 20; now that
  // this is taken, the same set earns 17. The bio farm then earns 18.
  Check(town, {false, false, false, 17, 1});
  Check(town, {false, false, false, 17, 2});
  EXPECT_EQ(QueuedBoxes(), (std::vector<int>{14, 15, 29, 30, 31, 32, 20, 17, 18}));
}

TEST_F(AchievementsTest, AHomeWithEveryUpgradeIsTheRenovatorsOrTheUpgraders) {
  // Both homes have upgrades 2 and 6, but lot 1 names 2 as the one just finished. So 33, which
  // belongs to upgrade 2, is queued, and 32, which belongs to 6, is not.
  CQuillhaven& town = Start({{kOldHome, kHome, {0, 1, 2, 4, 5, 6}, 2}, {kPreFab, kHome, {1, 2, 4, 5, 6}}});
  Check(town, {false, false, false, 17, 1});
  EXPECT_EQ(QueuedBoxes(), (std::vector<int>{14, 15, 29, 30, 31, 33, 17}));
}

// In the energy district a moved facility is tested on the selected lot; none selected tests nothing.
TEST_F(AchievementsTest, AMovedFacilityIsTestedOnTheSelectedLot) {
  CQuillhaven& town = Start({{kHydro, kPlant}});
  EnergyDistrict(town);
  // The question names no lot of its own, so the rules have only the town's selected lot to go by.
  Check(town, {false, false, true});
  EXPECT_TRUE(QueuedBoxes().empty());
  // The pointer is set directly, which keeps the other effects of a selection out of the test.
  town.selectedLot = &stage_.Lot(1);
  Check(town, {false, false, true});
  EXPECT_EQ(QueuedBoxes(), (std::vector<int>{41}));
}

// The facility rules hold anywhere they are asked; a lot of another group earns none of them.
TEST_F(AchievementsTest, EachFacilityGroupHasItsOwn) {
  CQuillhaven& town = Start({{kSolar, kPlant}, {kWind, kPlant}, {kHydro, kPlant}, {kCoalPlant, kPlant}});
  // Asked in reverse order: the coal plant adds nothing, then hydro gives 41, wind 40 and solar
  // 39. The order of the boxes therefore follows the calls.
  for (std::int32_t id : {4, 3, 2, 1}) {
    town.CheckFacilityAchievements(&stage_.Lot(id));
  }
  // A null lot is allowed and adds no box.
  town.CheckFacilityAchievements(nullptr);
  EXPECT_EQ(QueuedBoxes(), (std::vector<int>{41, 40, 39}));
}

// The town's own calls: a lot's finished construction reaches the rules with its event.
TEST_F(AchievementsTest, AFinishedConstructionIsAnnounced) {
  LogCapture log;
  CQuillhaven& town = Start({{0, kEmptyHome}});
  CLot& lot = stage_.Lot(1);
  lot.StartConstruction(kZeroEnergyHome);
  // Only the events after the construction began are to count, so what starting it queued is
  // removed.
  gEventManager->Clear();
  // Runs the lot long enough for the construction to end. No Check is called here: the boxes must
  // come from the lot's own report, and they match the table's case of a zero-energy home alone.
  LotStage::Run(lot, 8.0f);
  EXPECT_EQ(QueuedBoxes(), (std::vector<int>{16, 43, 42}));
  EXPECT_TRUE(town.achievementsEarned[43]);
  EXPECT_TRUE(log.Contains("ACHIEVEMENT: SHANGRI LA"));
}

}  // namespace
