// What a lot is and what it earns: its groups, upgrades and records, its
// smart grid, and the editor's look for a free lot id.
#include "town/Lot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/DebugLog.h"
#include "engine/resources/Numeric.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/sound/SoundManager.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

// The last structure of each group 0 to 26: group n holds the structures
// after group n - 1's last, up to its own.
constexpr std::array<std::int32_t, CLot::kGroupCount> kLastStructureOfGroup = {
    6, 9, 12, 13, 14, 17, 20, 21, 22, 25, 28, 31, 34, 37, 40, 41, 42, 43, 44, 45, 48, 51, 54, 55, 56, 57, 58};

// Membership here is what makes a structure old, and it decides more than looks:
// AllUpgradesApplied asks for the going-green upgrade only in these groups. The coal plant is old
// too, but CanBeUpgraded turns its group away.
constexpr std::array<std::int32_t, 8> kOldGroups = {
    CLot::kOldHomeGroup,      CLot::kOldEstateGroup, CLot::kOldFarmGroup,     CLot::kOldApartmentGroup,
    CLot::kOldShopGroup,      CLot::kOldRetailGroup, CLot::kOldIndustryGroup, CLot::kOldCoalPlantGroup};
// These numbers must match the entries of kStructureArt that hold a whole path: ConstructionArt
// passes such an entry on unchanged and puts a folder and an ending around the others.
constexpr std::array<std::int32_t, 4> kAnimatedStructures = {41, 43, 44, 58};

// A badly placed facility earns this share of its energy credits.
constexpr float kBadHydroShare = 0.16666667f;
constexpr float kBadWindOrSolarShare = 0.25f;

// Smart grids.
constexpr std::int32_t kEnergyGrid = 0;
constexpr std::int32_t kTaxGrid = 1;
constexpr std::int32_t kEnvironmentalGrid = 2;
constexpr std::int32_t kHappinessGrid = 3;

}  // namespace

// A new lot is an empty residential one until its record or a saved state says otherwise. The
// structure picture stays null, which stands for no picture, while the highlight and the overlays
// get empty objects at once.
CLot::CLot(CQuillhaven* owner) : CSceneObject(kLotTag, kPositionGroup), owner_(owner) {
  position.x = 512.0f;
  position.y = 384.0f;
  stateFlags_[Empty] = true;
  stateFlags_[Residential] = true;
  lotImage_ = MakeImage(kLotImage);
  highlightImage_ = std::make_unique<C2DObject>();
  progressBar_ = MakeImage(kBarImage);
  barFrame_ = MakeImage(kBarFrameImage);
  // The loaders and SetColor dereference a slot without a null test, so each slot needs its object
  // from the start, even if no picture is ever loaded into it.
  for (auto& overlay : overlays_) {
    overlay = std::make_unique<C2DObject>();
  }
  StartPeopleClock();
}

// The sound manager may already be gone when the last lots are destroyed, hence the test.
CLot::~CLot() {
  if (gSoundManager != nullptr) {
    gSoundManager->Stop(u"upgrade.wav");
    gSoundManager->Stop(u"build");
  }
}

bool CLot::IsOldGroup(std::int32_t group) {
  return std::find(kOldGroups.begin(), kOldGroups.end(), group) != kOldGroups.end();
}

bool CLot::IsAnimated(std::int32_t structure) {
  return std::find(kAnimatedStructures.begin(), kAnimatedStructures.end(), structure) != kAnimatedStructures.end();
}

// The flag is chosen by the lot's kind, so a facility, natural or district lot answers false
// whatever its upgrade flags hold.
bool CLot::IsGoingGreen() const {
  if (IsResidential()) {
    return upgradeFlags_[kResidentialGoingGreen];
  }
  return IsCommercial() && upgradeFlags_[kCommercialGoingGreen];
}

bool CLot::IsOldStructure() const { return IsOldGroup(structureGroup_); }

bool CLot::IsFarm() const { return structureGroup_ == kOldFarmGroup || structureGroup_ == kBioDynamicFarmGroup; }

bool CLot::IsApartment() const {
  return structureGroup_ == kOldApartmentGroup || structureGroup_ == kEcoApartmentsGroup;
}

bool CLot::IsAnimatedStructure() const { return IsAnimated(structure_); }

// The groups below 15 are the homes and businesses, so structure 40 (group 14) passes and
// structure 41 (group 15) does not. Neither running work nor upgrades already applied are looked
// at here.
bool CLot::CanBeUpgraded() const {
  return !IsEmpty() && structureGroup_ != kZeroEnergyHomeGroup && structureGroup_ < kOldCoalPlantGroup;
}

bool CLot::HasAnyUpgrade() const {
  return std::any_of(upgradeFlags_.begin(), upgradeFlags_.end(), [](bool applied) { return applied; });
}

// Walks the upgrade numbers of the lot's kind and stops at the first that applies but is missing.
// An old farm needs 0, 1, 3, 4, 5 and 6; a pre-fab home needs 1, 2, 4, 5 and 6. Kinds without
// upgrades answer false, not true.
bool CLot::AllUpgradesApplied() const {
  const auto all = [this](std::int32_t first, std::int32_t last, auto applies) {
    for (std::int32_t upgrade = first; upgrade <= last; ++upgrade) {
      if (applies(upgrade) && !upgradeFlags_[static_cast<std::size_t>(upgrade)]) {
        return false;
      }
    }
    return true;
  };
  if (IsResidential()) {
    // Going green is asked of old structures only. The greenculture package and the eco gardens
    // exclude each other: farms need the first, other homes the second.
    return all(kResidentialGoingGreen, kWaterReclamation, [this](std::int32_t upgrade) {
      return !(upgrade == kResidentialGoingGreen && !IsOldStructure()) &&
             !(upgrade == kGreenculturePackage && !IsFarm()) && !(upgrade == kEcoGardens && IsFarm());
    });
  }
  if (IsCommercial()) {
    return all(kCommercialGoingGreen, kWindVanes, [this](std::int32_t upgrade) {
      return !(upgrade == kCommercialGoingGreen && !IsOldStructure());
    });
  }
  return false;
}

// The work alpha rises to 255 while something is built, upgraded or painted, but falls from 255 in
// a demolition, so that case is turned round: 51 in a construction and 204 in a demolition both
// give 0.2.
float CLot::GetActionProgress() const {
  if (IsUnderConstruction() || IsBeingUpgraded() || IsBeingPainted()) {
    return static_cast<float>(workAlpha_) / 255.0f;
  }
  if (IsBeingDemolished()) {
    return static_cast<float>(255 - workAlpha_) / 255.0f;
  }
  return 0.0f;
}

// Asks the scene for its lots by number from 1 until it gets none. The lot itself is passed over,
// so its own id does not count as taken. Without a current scene no id is taken.
bool CLot::IsLotIdTaken(std::int16_t id) const {
  if (gCurrentScene == nullptr) {
    return false;
  }
  // Stopping short of UINT16_MAX keeps the 16-bit counter from wrapping to 0 and looping for ever.
  for (std::uint16_t n = 1; n < UINT16_MAX; ++n) {
    CSceneObject* object = gCurrentScene->FindObjectByTag(n, kLotTag);
    if (object == nullptr) {
      return false;
    }
    const auto* lot = dynamic_cast<const CLot*>(object);
    if (lot != nullptr && lot != this && static_cast<std::int16_t>(lot->lotId_) == id) {
      return true;
    }
  }
  return false;
}

// Finds the first group whose last structure is not below the number, which needs the table in
// rising order. For structure 10 the entries 6 and 9 are too small and 12 is not, so the group is
// 2. The range test keeps the search from running off the table, whose last entry is 58.
std::int32_t CLot::StructureGroup(std::int32_t structure) {
  if (structure < 1 || structure > kStructureCount) {
    return -1;
  }
  const auto group = std::lower_bound(kLastStructureOfGroup.begin(), kLastStructureOfGroup.end(), structure);
  return static_cast<std::int32_t>(group - kLastStructureOfGroup.begin());
}

// The pointer leads into the owner's table; the lot must neither keep it past a change of that
// table nor delete it.
const StructureBuildRecord* CLot::GroupRecord() const {
  if (owner_ == nullptr) {
    return nullptr;
  }
  const auto record = owner_->data.structureBuildRecords.find(structureGroup_);
  return record != owner_->data.structureBuildRecords.end() ? &record->second : nullptr;
}

// The measure is called with two record types, the group's and the upgrades', so it has to be a
// generic lambda that reads a field both have.
template <typename Measure>
float CLot::SumOverRecords(Measure measure) const {
  if (owner_ == nullptr) {
    return 0.0f;
  }
  // A group or an upgrade without its record adds nothing.
  float sum = 0.0f;
  if (const StructureBuildRecord* record = GroupRecord()) {
    sum += measure(*record);
  }
  const auto& upgrades = owner_->data.structureUpgradeRecords;
  for (std::size_t upgrade = 0; upgrade < kUpgradeCount; ++upgrade) {
    if (!upgradeFlags_[upgrade]) {
      continue;
    }
    if (const auto record = upgrades.find(static_cast<std::int32_t>(upgrade)); record != upgrades.end()) {
      sum += measure(record->second);
    }
  }
  return sum;
}

// A lot being upgraded or painted goes on earning; only construction and demolition stop the
// income.
float CLot::GetDailyIncome() const {
  if (IsEmpty() || IsDistrict() || IsUnderConstruction() || IsBeingDemolished()) {
    return 0.0f;
  }
  return SumOverRecords([](const auto& record) { return record.income; });
}

float CLot::GetDailyEnergyCredits() const {
  if (IsEmpty() || IsDistrict() || IsUnderConstruction() || IsBeingDemolished()) {
    return 0.0f;
  }
  float credits = SumOverRecords([](const auto& record) { return record.energyCredits; });
  // The share is taken of the whole sum, and only hydro, wind and solar depend on their place: 60
  // credits become about 10 for a badly placed hydro plant and 15 for wind or solar.
  if (IsFacility() && !wellPlaced_) {
    if (structureGroup_ == kHydroGroup) {
      credits *= kBadHydroShare;
    } else if (structureGroup_ == kWindGroup || structureGroup_ == kSolarGroup) {
      credits *= kBadWindOrSolarShare;
    }
  }
  return credits;
}

// The level is worked out once, here. After a change of upgrades, work or placement it stays as it
// was until UpdateSmartGridLevel runs again.
void CLot::SetSmartGrid(std::int32_t grid) {
  if (IsEmpty() || (IsDistrict() && IsNatural())) {
    smartGrid_ = -1;
    smartGridLevel_ = 0;
    return;
  }
  smartGrid_ = grid;
  UpdateSmartGridLevel();
}

// The measures differ in what they count. Energy goes through GetDailyEnergyCredits, so running
// construction and bad placement lower it; environment and happiness are plain sums over the
// records that ignore both.
void CLot::UpdateSmartGridLevel() {
  float value = 0.0f;
  std::u16string_view scaleName;
  switch (smartGrid_) {
    case kEnergyGrid:
      value = GetDailyEnergyCredits();
      scaleName = kEnergySmartGridScaleParameter;
      break;
    case kTaxGrid: {
      // Tax looks at the group's own income and leaves out what upgrades add, unlike
      // GetDailyIncome.
      const StructureBuildRecord* record = GroupRecord();
      value = record != nullptr ? record->income : 0.0f;
      scaleName = kTaxSmartGridScaleParameter;
      break;
    }
    case kEnvironmentalGrid:
      value = SumOverRecords([](const auto& record) { return record.environment; });
      scaleName = kEnvironmentalSmartGridScaleParameter;
      break;
    case kHappinessGrid:
      value = SumOverRecords([](const auto& record) { return record.happiness; });
      scaleName = kHappinessSmartGridScaleParameter;
      break;
    default:
      smartGridLevel_ = 0;
      return;
  }
  // A scale that is missing or not above 0 gives no glow rather than a division by it.
  const float gridScale = owner_ != nullptr ? owner_->data.Parameter(scaleName) : 0.0f;
  // Written as a negated comparison so that a NaN scale is turned away as well.
  if (!(gridScale > 0.0f)) {
    smartGridLevel_ = 0;
    return;
  }
  // A value of 40 on a scale of 200 gives 51. Negative values end at 0 and values above the scale
  // at 255, and the clamp comes before the conversion so that the result fits 16 bits.
  const double level = std::clamp(static_cast<double>(value) / static_cast<double>(gridScale) * 255.0, 0.0,
                                  static_cast<double>(kMaxSmartGridLevel));
  smartGridLevel_ = TruncateTo<std::int16_t>(level);
}
