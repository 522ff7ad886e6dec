/*
 * Loads each campaign level and sandbox of the demo data in turn, gathers what its freshly started
 * town offers, and compares the union with the game's own tables. LevelDistrict decides whether a
 * level exists and which district scene to load; AddOffers then reads the loaded town and adds to
 * one shared Offered. The lot and group helpers translate between lots, structure groups and
 * unlock flags. Once the levels are done, Unreached lists the table entries that no level offered,
 * and the test expects that list to be empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/modes/SceneManager.h"
#include "engine/resources/ArchiveFile.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "tests/support/SceneStage.h"
#include "town/ButtonTables.h"
#include "town/DistrictUpgrades.h"
#include "town/LevelFile.h"
#include "town/LevelGoal.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// Every goal kind, structure group, upgrade, technology, district upgrade and
// materials package of the demo's tables is one that a player meets in some
// campaign level or sandbox: offered by the desk of a level whose district
// has a lot that takes it.
namespace {

// The main menu's "playsandbox" knows eight sandbox levels.
constexpr std::uint16_t kSandboxLevels = 8;

// Union over the levels loaded so far. AddOffers just inserts, so an id offered by a single level
// counts as reached for good.
struct Offered {
  std::set<std::int32_t> goals;
  std::set<std::int32_t> groups;
  std::set<std::int32_t> upgrades;
  std::set<std::int32_t> techs;
  std::set<std::int32_t> districtUpgrades;
  std::set<std::int32_t> packages;
};

// Shared scale on which a lot and a structure group are compared. kNone comes from KindOfLot
// alone, so a lot of no known kind matches no buildable group.
enum class LotKind { kResidential, kCommercial, kFacility, kNatural, kDistrict, kNone };

// The kind of lot a structure group stands on.
LotKind KindOfGroup(std::int32_t group) {
  // The tests run in ascending order and each bound relies on the earlier ones having failed, so
  // they can't be reordered.
  if (group <= CLot::kEcoApartmentsGroup) {
    return LotKind::kResidential;
  }
  if (group <= CLot::kIndustryGroup) {
    return LotKind::kCommercial;
  }
  // The nuclear group lies outside the range that ends at solar, so it is matched by itself before
  // the bound of 22 could claim it as natural.
  if (group <= CLot::kSolarGroup || group == CLot::kNuclearGroup) {
    return LotKind::kFacility;
  }
  // Here 22 still counts as natural and 23 as district, in line with the groups 23 to 25 that
  // DistrictUpgradeGroup returns.
  return group <= 22 ? LotKind::kNatural : LotKind::kDistrict;
}

LotKind KindOfLot(const CLot& lot) {
  if (lot.IsResidential()) {
    return LotKind::kResidential;
  }
  if (lot.IsCommercial()) {
    return LotKind::kCommercial;
  }
  if (lot.IsFacility()) {
    return LotKind::kFacility;
  }
  if (lot.IsNatural()) {
    return LotKind::kNatural;
  }
  return lot.IsDistrict() ? LotKind::kDistrict : LotKind::kNone;
}

// The district structure that a district upgrade builds or brings.
std::optional<std::int32_t> DistrictUpgradeGroup(std::int32_t upgrade) {
  // An upgrade without a structure of its own gives nullopt, and AddOffers then records the
  // upgrade but no group.
  switch (upgrade) {
    case kRecyclingCenter:
      return 23;
    case 1:  // mass transit
      return 24;
    case kChargingStations:
      return 25;
    default:
      return std::nullopt;
  }
}

// An index below zero or past the end reads as not set, so callers can pass a computed index
// without checking it first.
bool Flag(const auto& flags, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// Whether the level's desk lets a new structure of the group be built: its
// technology given or to be researched, a nature structure unlocked.
bool BuildOffered(const CQuillhaven& town, std::int32_t group) {
  // Nature flags are indexed from group 20: group 21 reads natureUnlocked[1].
  if (KindOfGroup(group) == LotKind::kNatural) {
    return Flag(town.natureUnlocked, group - 20);
  }
  const std::int32_t tech = StructureGroupToGreenTech(group);
  // A group that maps to no technology, -1, counts as not buildable. It can still be offered by
  // already standing on a lot or through a district upgrade.
  return tech != -1 && Flag(town.greenTechUnlocked, tech);
}

// What one level's town, as it starts, offers the player.
void AddOffers(const CQuillhaven& town, bool campaign, Offered& offered) {
  // Goals are taken from campaign levels alone, so a goal kind found just in a sandbox would be
  // reported as missing.
  if (campaign) {
    for (const LevelGoal& goal : town.goals) {
      offered.goals.insert(goal.type);
    }
  }
  for (std::int32_t tech = 0; tech < static_cast<std::int32_t>(town.greenTechUnlocked.size()); ++tech) {
    if (Flag(town.greenTechUnlocked, tech)) {
      offered.techs.insert(tech);
    }
  }
  // Set by unlocked district lots only, since locked ones are skipped before it is updated. It is
  // complete after the lot loop, which is why the district upgrades are handled below.
  bool districtLot = false;
  for (const CLot* lot : town.lots) {
    if (lot->IsLocked()) {
      continue;
    }
    const LotKind kind = KindOfLot(*lot);
    districtLot = districtLot || kind == LotKind::kDistrict;
    // Groups for this lot alone: what stands there now plus what may be built there. The upgrades
    // below are derived from this set, not from the whole level's groups.
    std::set<std::int32_t> groups;
    if (!lot->IsEmpty()) {
      groups.insert(lot->GetGroup());
    }
    for (const auto& [group, record] : town.data.structureBuildRecords) {
      if (KindOfGroup(group) == kind && BuildOffered(town, group)) {
        groups.insert(group);
      }
    }
    offered.groups.insert(groups.begin(), groups.end());
    // The upgrades of the structures that the lot may hold.
    for (const std::int32_t group : groups) {
      const bool old = CLot::IsOldGroup(group);
      const bool farm = group == CLot::kOldFarmGroup || group == CLot::kBioDynamicFarmGroup;
      if (kind == LotKind::kResidential && group != CLot::kZeroEnergyHomeGroup) {
        for (std::int32_t upgrade = CLot::kResidentialGoingGreen; upgrade < CLot::kCommercialGoingGreen; ++upgrade) {
          // Going green needs an old group, the greenculture package needs a farm and eco gardens
          // needs a non-farm. An old farm thus gets the residential range without eco gardens.
          if ((upgrade != CLot::kResidentialGoingGreen || old) && (upgrade != CLot::kGreenculturePackage || farm) &&
              (upgrade != CLot::kEcoGardens || !farm)) {
            offered.upgrades.insert(upgrade);
          }
        }
      } else if (kind == LotKind::kCommercial) {
        for (std::int32_t upgrade = CLot::kCommercialGoingGreen;
             upgrade < static_cast<std::int32_t>(CLot::kUpgradeCount); ++upgrade) {
          if (upgrade != CLot::kCommercialGoingGreen || old) {
            offered.upgrades.insert(upgrade);
          }
        }
      }
    }
  }
  for (std::int32_t upgrade = 0; upgrade < static_cast<std::int32_t>(town.districtUpgradeUnlocked.size()); ++upgrade) {
    // These two need an unlocked district lot to stand on. Mass transit, upgrade 1, isn't among
    // them: its flag is enough, and it brings group 24 without a lot.
    const bool builds = upgrade == kRecyclingCenter || upgrade == kChargingStations;
    if (Flag(town.districtUpgradeUnlocked, upgrade) && (districtLot || !builds)) {
      offered.districtUpgrades.insert(upgrade);
      if (const auto group = DistrictUpgradeGroup(upgrade)) {
        offered.groups.insert(*group);
      }
    }
  }
  // The district tab's materials buttons, which every level's desk has.
  for (std::int32_t button = 0; button < 128; ++button) {
    // Button ids that stand for no package map to -1 and are skipped. The result doesn't depend on
    // the town.
    if (const std::int32_t package = ButtonToMaterialsPackage(button); package != -1) {
      offered.packages.insert(package);
    }
  }
}

// The district a level file names; none when the file is not there.
std::optional<std::int32_t> LevelDistrict(const std::u16string& path) {
  // The result is also empty when the file fails to open or its header names no district, and the
  // caller treats these cases alike.
  if (!gArchiveManager->FileExists(path)) {
    return std::nullopt;
  }
  auto file = ArchiveFile::Open(path);
  return file != nullptr ? ReadLevelHeader(*file, path).district : std::nullopt;
}

using Tables = std::map<std::string, std::pair<std::set<std::int32_t>, const std::set<std::int32_t>*>>;

// Whatever is missing from the offers, by its table: "upgrade 3".
std::set<std::string> Unreached(const Tables& tables) {
  // The expected ids are held by value but the offered ones by pointer, so those sets must outlive
  // the map. The check runs one way: an offered id that is absent from its table is ignored.
  std::set<std::string> missing;
  for (const auto& [name, sets] : tables) {
    for (const std::int32_t item : sets.first) {
      if (!sets.second->contains(item)) {
        missing.insert(name + " " + std::to_string(item));
      }
    }
  }
  return missing;
}

TEST(DemoReach, EveryItemOfTheTablesIsOfferedInSomeLevelOrSandbox) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  Offered offered;
  std::optional<GameData> tables;
  int levels = 0;
  // The campaign's levels from the first while their files are there, then the sandboxes.
  for (const bool campaign : {true, false}) {
    const std::uint16_t last = campaign ? static_cast<std::uint16_t>(CQuillhaven::kCampaignLevels) : kSandboxLevels;
    for (std::uint16_t level = 1; level <= last; ++level) {
      const std::u16string path = FormatW(campaign ? u"text\\level_%d.csv" : u"text\\sandbox_%d.csv", level);
      const std::optional<std::int32_t> district = LevelDistrict(path);
      if (!district) {
        // A gap ends the campaign, so with levels 1 to 3 and 5 present, 5 is not visited.
        // Sandboxes are looked up one by one, and a gap there is just skipped.
        if (campaign) {
          break;
        }
        continue;
      }
      SCOPED_TRACE(ToUtf8(path));
      // The tags must be in place before the scene loads, as the level number checked below shows.
      // Clearing first keeps the previous level's tags from carrying over.
      gVariableStore->Clear();
      gVariableStore->SetTag(campaign ? u"cur_level" : u"sandbox_level", level);
      gVariableStore->SetTag(u"sandbox_mode", campaign ? 0 : 1);
      CSceneManager manager;
      manager.LoadScene(FormatW(u"district%d", *district));
      manager.ProcessPendingLoad();
      // The cast gives null when the current puzzle is missing or of another type, and the
      // assertion then ends the test before town is read.
      const auto* town = dynamic_cast<CQuillhaven*>(gPuzzle);
      ASSERT_NE(town, nullptr);
      ASSERT_EQ(town->ivars[iLevel], level);
      AddOffers(*town, campaign, offered);
      // The first level's data stands for the tables of all levels. It is copied because it is
      // used long after that scene is unloaded.
      if (!tables) {
        tables = town->data;
      }
      ++levels;
      manager.UnloadCurrentScene();
    }
  }
  ASSERT_TRUE(tables.has_value());
  // Keeps the test from passing on a handful of levels; campaign levels and sandboxes count
  // together.
  EXPECT_GE(levels, 5);
  const auto keys = [](const auto& records) {
    std::set<std::int32_t> ids;
    for (const auto& [id, record] : records) {
      ids.insert(id);
    }
    return ids;
  };
  // Packages have no ids of their own in the data: the position in materialsCosts is the id, from
  // 0 to size minus one.
  std::set<std::int32_t> packages;
  for (std::int32_t package = 0; package < static_cast<std::int32_t>(tables->materialsCosts.size()); ++package) {
    packages.insert(package);
  }
  // The goal kinds that something counts; nothing counts a materials purchase.
  const std::set<std::int32_t> goals = {LevelGoal::kBuildStructure,
                                        LevelGoal::kBuildStructureFromGroup,
                                        LevelGoal::kBuildDiffStructureFromGroup,
                                        LevelGoal::kDemolishStructure,
                                        LevelGoal::kExamineStructure,
                                        LevelGoal::kUpgradeStructure,
                                        LevelGoal::kUpgradeAnyStructureInGroup,
                                        LevelGoal::kApplyAnyUpgrade,
                                        LevelGoal::kPurchaseDistrictUpgrade,
                                        LevelGoal::kResearchGreentech,
                                        LevelGoal::kReachDailyIncome,
                                        LevelGoal::kReachDailyEnergyCredits,
                                        LevelGoal::kRaiseHappinessLevel,
                                        LevelGoal::kRaiseEnvironmentLevel};
  const std::set<std::string> missing =
      Unreached({{"goal kind", {goals, &offered.goals}},
                 {"structure group", {keys(tables->structureBuildRecords), &offered.groups}},
                 {"upgrade", {keys(tables->structureUpgradeRecords), &offered.upgrades}},
                 {"technology", {keys(tables->greenTechRecords), &offered.techs}},
                 {"district upgrade", {keys(tables->districtUpgradeRecords), &offered.districtUpgrades}},
                 {"materials package", {packages, &offered.packages}}});
  // Comparing with an empty set, not just testing for emptiness, makes a failure print the names
  // of the missing items.
  EXPECT_EQ(missing, std::set<std::string>{});
}

}  // namespace
