// The player's lasting progress: achievements, unlocks, researched green
// techs, the district's upgrades, the campaign's stars, and the two ways a
// level ends from outside: continue after a win and restart. None of these
// keys carries the level's prefix: campaign and sandbox share the
// achievements and the stars. The unlocks, the technologies and the
// district's upgrades a sandbox keeps apart under names of its own
// (DistrictPrefix), reading the campaign's until it has written its own: a
// sandbox that gives every technology must not give them to the campaign.
#include <array>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/StateList.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/StoreValues.h"

namespace {

// The unlock lists' names end in "_0": their number is always 0.
constexpr std::u16string_view kDistrictUpgradesUnlocked = u"g_district_upgrade_unlocked_0";
constexpr std::u16string_view kGreenTechUnlocked = u"g_greentech_unlocked_0";
constexpr std::u16string_view kSmartGridsUnlocked = u"g_smart_grid_unlocked_0";
constexpr std::u16string_view kNatureUnlocked = u"g_natural_structure_unlocked_0";
constexpr std::u16string_view kAchievementsEarned = u"g_achievements";
constexpr std::u16string_view kDistrictTracking = u"g_achievements_district_tracking";
constexpr std::u16string_view kStarRatings = u"g_level_star_ratings";
constexpr std::u16string_view kRestartTag = u"g_do_restart_level";

// Groups the player cannot build count as built: the old structures, the
// nature reserve and the district's own lots.
constexpr std::array<std::size_t, 12> kUnbuildableGroups = {0, 3, 5, 7, 9, 10, 11, 15, 22, 23, 24, 25};
// The energy and waste district counts as having every district upgrade.
constexpr std::size_t kEnergyDistrict = 2;

std::u16string GreenTechTag(bool snapshot, std::size_t tech) {
  return FormatW(snapshot ? u"snapshot_g_greentech_purchased_%d" : u"g_greentech_purchased_%d", tech);
}

std::u16string DistrictUpgradeTag(bool snapshot, std::int32_t district, std::size_t upgrade) {
  return FormatW(snapshot ? u"snapshot_d_%d_district_upgrade_purchased_%d" : u"d_%d_district_upgrade_purchased_%d",
                 district, upgrade);
}

// Entry i := item i is 2, for every entry, when the list exists; a short list
// leaves the entries past its end false.
template <typename Flags>
void ReadFlagList(std::u16string_view name, Flags& flags) {
  std::u16string value;
  if (!ReadText(name, value)) {
    return;
  }
  StateListReader in(value);
  for (auto& flag : flags) {
    flag = in.Bool();
  }
}

template <typename Flags>
void WriteFlagList(std::u16string_view name, const Flags& flags) {
  StateListWriter out;
  for (const auto flag : flags) {
    out.Bool(flag != 0);
  }
  WriteText(name, out.Finish());
}

}  // namespace

std::int32_t CQuillhaven::SavePrefix() const { return sandboxMode ? sandboxLevel : 0; }

std::u16string CQuillhaven::DistrictPrefix() const {
  return sandboxMode ? FormatW(u"sb%d_", sandboxLevel) : std::u16string();
}

std::u16string CQuillhaven::OwnDistrictKey(std::u16string_view name) const {
  const std::u16string own = DistrictPrefix() + std::u16string(name);
  const bool written = gVariableStore != nullptr &&
                       (gVariableStore->GetTag(own) != kAbsentTag || gVariableStore->HasState(own));
  return written ? own : std::u16string(name);
}

std::u16string CQuillhaven::RestoreFlag() const {
  return sandboxMode ? FormatW(u"sandbox_restore_game_%d", sandboxLevel) : std::u16string(u"campaign_restore_game");
}

void CQuillhaven::RestoreUnlockedItems() {
  DebugLog(u"CQuillhaven::RestoreUnlockedItems");
  ReadFlagList(OwnDistrictKey(kDistrictUpgradesUnlocked), districtUpgradeUnlocked);
  ReadFlagList(OwnDistrictKey(kGreenTechUnlocked), greenTechUnlocked);
  ReadFlagList(OwnDistrictKey(kSmartGridsUnlocked), smartGridUnlocked);
  std::array<bool, kNatureCount> nature{};
  for (std::size_t n = 0; n < kNatureCount; ++n) {
    nature[n] = natureUnlocked[n] != 0;
  }
  ReadFlagList(OwnDistrictKey(kNatureUnlocked), nature);
  for (std::size_t n = 0; n < kNatureCount; ++n) {
    natureUnlocked[n] = nature[n] ? 1 : 0;
  }
}

void CQuillhaven::SaveUnlockedItems() {
  DebugLog(u"CQuillhaven::SaveUnlockedItems");
  const std::u16string prefix = DistrictPrefix();
  WriteFlagList(prefix + std::u16string(kDistrictUpgradesUnlocked), districtUpgradeUnlocked);
  WriteFlagList(prefix + std::u16string(kGreenTechUnlocked), greenTechUnlocked);
  WriteFlagList(prefix + std::u16string(kSmartGridsUnlocked), smartGridUnlocked);
  WriteFlagList(prefix + std::u16string(kNatureUnlocked), natureUnlocked);
}

// The live read only ever sets a technology; the copy's read sets each entry.
void CQuillhaven::RestoreGreenTechResearched(bool snapshot) {
  DebugLog(u"CQuillhaven::RestoreGreenTechResearched");
  for (std::size_t tech = 0; tech < kGreenTechCount; ++tech) {
    const bool researched = ReadTag(OwnDistrictKey(GreenTechTag(snapshot, tech))) > 0;
    if (snapshot || researched) {
      greenTechResearched[tech] = researched;
    }
  }
}

void CQuillhaven::SaveGreenTechResearched(bool snapshot) {
  for (std::size_t tech = 0; tech < kGreenTechCount; ++tech) {
    WriteTag(DistrictPrefix() + GreenTechTag(snapshot, tech), greenTechResearched[tech] ? 1 : 0);
  }
}

// The tags stay: a profile saved while the level runs still holds the
// district's upgrades. A sandbox level that has not yet saved its own reads
// the campaign's.
void CQuillhaven::RestoreCurDistrictUpgrades(bool snapshot) {
  DebugLog(u"CQuillhaven::RestoreCurDistrictUpgrades");
  for (std::size_t upgrade = 0; upgrade < kDistrictUpgradeCount; ++upgrade) {
    const std::u16string tag = OwnDistrictKey(DistrictUpgradeTag(snapshot, ivars[iDistrict], upgrade));
    districtUpgradeBought[upgrade] = ReadTag(tag) > 0;
  }
}

void CQuillhaven::SaveCurDistrictUpgrades(bool snapshot) {
  DebugLog(u"CQuillhaven::SaveCurDistrictUpgrades");
  for (std::size_t upgrade = 0; upgrade < kDistrictUpgradeCount; ++upgrade) {
    WriteTag(DistrictPrefix() + DistrictUpgradeTag(snapshot, ivars[iDistrict], upgrade),
             districtUpgradeBought[upgrade] ? 1 : 0);
  }
}

void CQuillhaven::RestoreAchievements() {
  DebugLog(u"CQuillhaven::RestoreAchievements");
  ReadFlagList(kAchievementsEarned, achievementsEarned);
  for (std::size_t upgrade = 0; upgrade < kDistrictUpgradeCount; ++upgrade) {
    districtUpgradesApplied[upgrade] = ReadTag(FormatW(u"g_achievements_district_upgrade_applied_%d", upgrade)) > 0;
  }
  for (std::size_t group = 0; group < kStructureGroupCount; ++group) {
    groupsBuilt[group] = ReadTag(FormatW(u"g_achievements_structures_built_%d", group)) > 0;
  }
  for (const std::size_t group : kUnbuildableGroups) {
    groupsBuilt[group] = true;
  }
  std::u16string tracking;
  if (ReadText(kDistrictTracking, tracking)) {
    StateListReader in(tracking);
    for (std::size_t district = 0; district < kDistrictCount; ++district) {
      for (auto& row : districtUpgradeTracking) {
        row[district] = in.Bool();
      }
    }
  }
  for (auto& row : districtUpgradeTracking) {
    row[kEnergyDistrict] = true;
  }
}

void CQuillhaven::SaveAchievements() {
  WriteFlagList(kAchievementsEarned, achievementsEarned);
  for (std::size_t upgrade = 0; upgrade < kDistrictUpgradeCount; ++upgrade) {
    WriteTag(FormatW(u"g_achievements_district_upgrade_applied_%d", upgrade), districtUpgradesApplied[upgrade] ? 1 : 0);
  }
  for (std::size_t group = 0; group < kStructureGroupCount; ++group) {
    WriteTag(FormatW(u"g_achievements_structures_built_%d", group), groupsBuilt[group] ? 1 : 0);
  }
  StateListWriter out;
  for (std::size_t district = 0; district < kDistrictCount; ++district) {
    for (const auto& row : districtUpgradeTracking) {
      out.Bool(row[district]);
    }
  }
  WriteText(kDistrictTracking, out.Finish());
}

void CQuillhaven::RestoreLevelStarRatings() {
  DebugLog(u"CQuillhaven::RestoreLevelStarRatings");
  std::u16string value;
  if (!ReadText(kStarRatings, value)) {
    return;
  }
  StateListReader in(value);
  for (std::int32_t& rating : levelStarRatings) {
    rating = in.IntOrNone();
  }
}

void CQuillhaven::SaveLevelStarRatings() {
  DebugLog(u"CQuillhaven::SaveLevelStarRatings");
  StateListWriter out;
  for (const std::int32_t rating : levelStarRatings) {
    out.IntOrNone(rating);
  }
  WriteText(kStarRatings, out.Finish());
}

void CQuillhaven::SavePlayerProgress() {
  DebugLog(u"CQuillhaven::SavePlayerProgress");
  // Purchases still running end without effect.
  ivars[iResearchTech] = ivars[iMaterialsPackage] = ivars[iDistrictUpgradeBuying] = ivars[iSpare8] = -1;
  bvars[bResearching] = bvars[bBuyingMaterials] = bvars[bBuyingDistrictUpgrade] = bvars[bSellingEnergyCredits] =
      false;
  if (bvars[bRelocatingFacility]) {
    CancelRelocateFacility();
  }
  SaveLotState(false);
  SaveCurDistrictUpgrades(false);
  SaveGreenTechResearched(false);
  SaveUnlockedItems();
  ++ivars[iDistrictVisits];
  WriteTag(FormatW(u"d_%d_num_visits", ivars[iDistrict]), ivars[iDistrictVisits]);
  levelCompleted = true;
  levelRestartPending = false;
  hasLevelEndEvent = false;
  // The level is over: its save is not resumed, and its ending not replayed.
  RemoveStoredTag(RestoreFlag());
  RemoveStoredTag(LevelEndFlag());
}

void CQuillhaven::RestartLevel() {
  DebugLog(u"CQuillhaven::RestartLevel");
  levelRestartPending = true;
  levelCompleted = false;
  hasLevelEndEvent = false;
  if (sandboxMode) {
    // The sandbox starts again from an empty district.
    districtUpgradeBought.fill(false);
    for (CLot* lot : lots) {
      lot->CancelAction();
      lot->ResetState();
    }
    SaveLotState(true);
    SaveCurDistrictUpgrades(true);
  }
  // The district's live state becomes the copies the restart returns to, so
  // that a game killed in the restarted level starts it afresh.
  for (CLot* lot : lots) {
    CopyStoredText(DistrictPrefix() + CLot::StateKey(ivars[iDistrict], lot->LotId(), true),
                   DistrictPrefix() + CLot::StateKey(ivars[iDistrict], lot->LotId(), false));
  }
  for (std::size_t upgrade = 0; upgrade < kDistrictUpgradeCount; ++upgrade) {
    CopyStoredTag(DistrictPrefix() + DistrictUpgradeTag(true, ivars[iDistrict], upgrade),
                  DistrictPrefix() + DistrictUpgradeTag(false, ivars[iDistrict], upgrade));
  }
  if (!sandboxMode) {
    for (std::size_t tech = 0; tech < kGreenTechCount; ++tech) {
      CopyStoredTag(GreenTechTag(true, tech), GreenTechTag(false, tech));
    }
  }
  RemoveStoredTag(RestoreFlag());
  RemoveStoredTag(LevelEndFlag());
  WriteTag(kRestartTag, 1);
  DeselectLot();
}
