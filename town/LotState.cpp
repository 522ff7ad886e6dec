// The lot state string: what a lot keeps in the variable store between
// visits, as a list of "%d:" and "%f:" items closed by "-1". Integers that may
// be -1 are stored plus 2, the two marks as 4 (true) and 3 (false), the flags
// as 2 and 1; the animations' frame and play state follow only for the work
// that runs.
#include <array>
#include <cmath>
#include <span>
#include <optional>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"
#include "town/Lot.h"

namespace {

constexpr std::int32_t kMarkTrue = 4;
constexpr std::int32_t kMarkFalse = 3;

// A value outside its range takes the default.
std::int32_t InRange(std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t fallback) {
  return value >= low && value <= high ? value : fallback;
}

// A work's time and rate are finite and not below 0.
float WorkValue(float value) { return std::isfinite(value) && value >= 0.0f ? value : 0.0f; }

}  // namespace

std::u16string CLot::StateKey(std::int32_t district, std::int32_t lotId, bool snapshot) {
  return FormatW(snapshot ? u"snap_l_%d_%d_lot_state" : u"l_%d_%d_lot_state", district, lotId);
}

std::u16string CLot::StateString() const {
  StateListWriter out;
  out.IntOrNone(structure_);
  out.IntOrNone(structureGroup_);
  out.IntOrNone(paintColour_);
  out.IntOrNone(upgradeInProgress_);
  out.IntOrNone(ecoGardenVariant_);
  out.IntOrNone(smartGrid_);
  out.IntOrNone(smartGridLevel_);
  out.IntOrNone(actionSound_);
  out.Int(wellPlaced_ ? kMarkTrue : kMarkFalse);
  out.Int(relocating_ ? kMarkTrue : kMarkFalse);
  for (const bool flag : stateFlags_) {
    out.Bool(flag);
  }
  for (const bool flag : upgradeFlags_) {
    out.Bool(flag);
  }
  out.Real(workTime_);
  out.Real(workRate_);
  // A scaffold that has finished and gone is written as finished, so that
  // the one made again on restoring goes at its first update.
  const auto playback = [&out](const C2DAnimation* animation) {
    out.IntOrNone(animation != nullptr ? animation->Frame() : 0);
    out.IntOrNone(animation != nullptr ? animation->State() : C2DAnimation::kFinished);
  };
  if (IsBeingUpgraded()) {
    playback(frontAnimation_.get());
  }
  if (IsUnderConstruction()) {
    playback(backScaffold_.get());
    playback(frontAnimation_.get());
  }
  if (IsBeingDemolished()) {
    playback(backScaffold_.get());
    playback(frontAnimation_.get());
  }
  return out.Finish();
}

void CLot::SaveState(std::int32_t district, bool snapshot, std::u16string_view prefix) {
  DebugLog(u"CLot::SaveState: %d", lotId_);
  if (gVariableStore != nullptr) {
    gVariableStore->SetState(std::u16string(prefix) + StateKey(district, lotId_, snapshot), StateString());
  }
}

bool CLot::ReadStateString(std::u16string_view text, std::vector<Playback>& playbacks) {
  StateListReader in(text);
  const std::int32_t structure = InRange(in.IntOrNone(), 0, kStructureCount, 0);
  const std::int32_t group = InRange(in.IntOrNone(), -1, kGroupCount - 1, -1);
  const std::int32_t paintColour = InRange(in.IntOrNone(), 0, kColourCount, 0);
  std::int32_t upgradeInProgress = InRange(in.IntOrNone(), -1, static_cast<std::int32_t>(kUpgradeCount) - 1, -1);
  const std::int32_t ecoGarden = InRange(in.IntOrNone(), -1, kEcoGardenVariants - 1, -1);
  const std::int32_t smartGrid = InRange(in.IntOrNone(), -1, kSmartGridCount - 1, -1);
  const std::int32_t smartGridLevel = InRange(in.IntOrNone(), 0, kMaxSmartGridLevel, 0);
  const std::int32_t actionSound = InRange(in.IntOrNone(), -1, kLastActionSound, -1);
  const bool wellPlaced = in.Int() == kMarkTrue;
  const bool relocating = in.Int() == kMarkTrue;
  std::array<bool, kStateFlagCount> stateFlags{};
  for (bool& flag : stateFlags) {
    flag = in.Bool();
  }
  std::array<bool, kUpgradeCount> upgradeFlags{};
  for (bool& flag : upgradeFlags) {
    flag = in.Bool();
  }
  float workTime = WorkValue(in.Real());
  float workRate = WorkValue(in.Real());
  std::vector<Playback> read;
  const auto playback = [&in, &read] {
    const std::int32_t frame = in.IntOrNone(0);
    const std::int32_t state = in.IntOrNone(C2DAnimation::kFinished);
    read.push_back({static_cast<std::int16_t>(InRange(frame, -1, INT16_MAX, 0)),
                    static_cast<std::uint16_t>(InRange(state, 0, C2DAnimation::kFinished, C2DAnimation::kStopped))});
  };
  if (stateFlags[BeingUpgraded]) {
    playback();
  }
  if (stateFlags[UnderConstruction]) {
    playback();
    playback();
  }
  if (stateFlags[BeingDemolished]) {
    playback();
    playback();
  }
  if (!in.Ok()) {
    return false;
  }
  // An upgrade without its number cannot go on: the lot stands idle instead.
  if (stateFlags[BeingUpgraded] && upgradeInProgress < 0) {
    stateFlags[BeingUpgraded] = false;
    stateFlags[BeingPainted] = false;
    stateFlags[Idle] = true;
    workTime = 0.0f;
    workRate = 0.0f;
    read.erase(read.begin());
  }
  structure_ = structure;
  structureGroup_ = group;
  paintColour_ = paintColour;
  upgradeInProgress_ = upgradeInProgress;
  ecoGardenVariant_ = ecoGarden;
  smartGrid_ = smartGrid;
  smartGridLevel_ = static_cast<std::int16_t>(smartGridLevel);
  actionSound_ = actionSound;
  wellPlaced_ = wellPlaced;
  relocating_ = relocating;
  stateFlags_ = stateFlags;
  upgradeFlags_ = upgradeFlags;
  workTime_ = workTime;
  workRate_ = workRate;
  playbacks = std::move(read);
  DebugLog(u"restored action time: %f", workTime_);
  DebugLog(u"restored delta alpha: %f", workRate_);
  return true;
}

void CLot::RestoreState(std::int32_t district, bool snapshot, std::u16string_view prefix) {
  std::vector<Playback> playbacks;
  std::u16string value;
  if (gVariableStore != nullptr &&
      gVariableStore->GetState(std::u16string(prefix) + StateKey(district, lotId_, snapshot), &value)) {
    DebugLog(u"lot restore state: %s", value);
    if (!ReadStateString(value, playbacks)) {
      DebugLog(u"lot %d: the saved state is short of its items, nothing restored", lotId_);
    }
  }
  LoadStructureArt();
  RebuildUpgradePictures();
  // Each animation made again stands where the state says, when it says.
  size_t next = 0;
  const auto place = [&playbacks, &next](C2DAnimation& animation) {
    if (next < playbacks.size()) {
      animation.SetPlayback(playbacks[next].frame, playbacks[next].state);
      ++next;
    }
  };
  if (IsBeingUpgraded()) {
    LoadUpgradePicture(upgradeInProgress_);
    StartRecyclingAnimation();
    place(*frontAnimation_);
  }
  if (IsUnderConstruction()) {
    LoadConstructionGround();
    StartScaffolds();
    place(*backScaffold_);
    place(*frontAnimation_);
  }
  if (IsBeingDemolished()) {
    StartScaffolds();
    place(*backScaffold_);
    place(*frontAnimation_);
  }
  // At once, not at the next update: a level resumed during a talk or its
  // fade-in holds its works, and would show them with nothing done.
  ShowWorkTime();
}

void CLot::RebuildUpgradePictures() {
  // In the order the pictures are put back; a finished going green is the structure's own picture.
  static constexpr std::array<std::int32_t, 6> kCommercial = {kCommercialGoingGreen, kCommercialSolarPanels,
                                                              kCommercialThermalPaint, kCommercialRecyclingBins,
                                                              kBikeToWork, kWindVanes};
  static constexpr std::array<std::int32_t, 7> kResidential = {
      kResidentialGoingGreen,    kResidentialSolarPanels, kEcoGardens,         kResidentialThermalPaint,
      kResidentialRecyclingBins, kWaterReclamation,       kGreenculturePackage};
  const std::span<const std::int32_t> upgrades = IsCommercial() ? std::span<const std::int32_t>(kCommercial)
                                                                : std::span<const std::int32_t>(kResidential);
  for (const std::int32_t upgrade : upgrades) {
    if (!upgradeFlags_[static_cast<std::size_t>(upgrade)]) {
      continue;
    }
    if (upgrade == kResidentialGoingGreen || upgrade == kCommercialGoingGreen) {
      LoadGoingGreenPicture();
    } else {
      LoadUpgradePicture(upgrade);
    }
  }
}
