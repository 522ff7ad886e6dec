// The lot's works: a construction, a demolition or an upgrade, started by the
// town's actions, run on the lot's own clock and told to its observers when
// each starts and ends; and the lot made empty, or like another, at once.
#include <algorithm>
#include <cmath>

#include "engine/resources/Numeric.h"
#include "engine/script/Random.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

// A duration the work can be measured against: positive and finite.
bool HasLength(float duration) { return std::isfinite(duration) && duration > 0.0f; }

// 255 over the duration. A duration of no length gives no rate (no division
// by it), and its work ends in the first frame that tests it.
float WorkRateFor(float duration) {
  return HasLength(duration) ? static_cast<float>(CLot::kFullWork) / duration : 0.0f;
}

bool WorkDone(float workTime, float duration) { return !HasLength(duration) || workTime >= duration; }

// How far the work has come, 0 to 255, however its time and a restored rate disagree.
std::int16_t WorkAlphaOf(float workTime, float workRate) {
  return std::clamp(TruncateTo<std::int16_t>(static_cast<double>(workTime) * static_cast<double>(workRate)),
                    std::int16_t{0}, CLot::kFullWork);
}

// The eco gardens: six for homes, then the old and the new apartments'.
constexpr std::int32_t kHomeGardens = 6;
constexpr std::int32_t kOldApartmentGarden = 6;
constexpr std::int32_t kEcoApartmentsGarden = 7;

float BankTime(const CQuillhaven* owner, BankFloat index) {
  return owner != nullptr ? owner->fvars[static_cast<std::size_t>(index)] : 0.0f;
}

// A box is up or the pause veil shows, a conversation is shown, or a fade
// runs or holds the screen black.
bool WorkHeld() {
  return PopupBoxActive() || (gDialogue != nullptr && gDialogue->IsActive()) ||
         (gInterfaceManager != nullptr && gInterfaceManager->GetFadeDirection() != FadeDirection::kNone);
}

// A scaffold goes once it has played up and down.
void UpdateScaffold(std::unique_ptr<C2DAnimation>& scaffold, float dt) {
  if (!scaffold) {
    return;
  }
  scaffold->Update(dt);
  if (scaffold->State() == C2DAnimation::kFinished) {
    scaffold.reset();
  }
}

}  // namespace

float CLot::ConstructionDuration() const {
  // The district's recycling centre and charging station take as long as a research.
  const bool researched = structure_ == kRecyclingCentre || structure_ == kChargingStation;
  return BankTime(owner_, researched ? fResearchTime : fLotBuildTime);
}

void CLot::StartConstruction(std::int32_t structure) {
  structure_ = structure;
  structureGroup_ = StructureGroup(structure);
  MakeStructureImage(ConstructionArt(structure_), IsAnimatedStructure());
  LoadConstructionGround();
  stateFlags_[Empty] = false;
  stateFlags_[Idle] = false;
  stateFlags_[UnderConstruction] = true;
  stateFlags_[Occupied] = true;
  workAlpha_ = 0;
  workTime_ = 0.0f;
  workRate_ = WorkRateFor(ConstructionDuration());
  StartScaffolds();
  UpdateHighlightImage();
  Notify(EVENT_LOT_CONSTRUCTION_START);
}

void CLot::StartDemolition() {
  stateFlags_[BeingDemolished] = true;
  stateFlags_[Idle] = false;
  workAlpha_ = kFullWork;
  workTime_ = 0.0f;
  workRate_ = WorkRateFor(BankTime(owner_, fLotDemolishTime));
  StartScaffolds();
  StopPeople();
  Notify(EVENT_LOT_DEMOLISH_START);
}

void CLot::StartUpgrade(std::int32_t upgrade, std::int32_t colour) {
  if (upgrade < 0 || upgrade >= static_cast<std::int32_t>(kUpgradeCount)) {
    return;
  }
  stateFlags_[Idle] = false;
  stateFlags_[BeingUpgraded] = true;
  workAlpha_ = 0;
  workTime_ = 0.0f;
  workRate_ = WorkRateFor(BankTime(owner_, fLotUpgradeTime));
  upgradeInProgress_ = upgrade;
  StartRecyclingAnimation();
  if (upgrade == kEcoGardens) {
    // The apartments have gardens of their own; any other home one of the six.
    if (structureGroup_ == kOldApartmentGroup) {
      ecoGardenVariant_ = kOldApartmentGarden;
    } else if (structureGroup_ == kEcoApartmentsGroup) {
      ecoGardenVariant_ = kEcoApartmentsGarden;
    } else {
      ecoGardenVariant_ = Random() % kHomeGardens;
    }
  }
  if (upgrade == kResidentialThermalPaint || upgrade == kCommercialThermalPaint) {
    stateFlags_[BeingPainted] = true;
    paintColour_ = colour;
  }
  LoadUpgradePicture(upgrade);
  Notify(EVENT_LOT_UPGRADE_START);
}

void CLot::Update(float dt) {
  // Under the pause veil nothing of the lot moves.
  if (IsPauseDimming()) {
    return;
  }
  if (peoplePlaying_ && peopleAnimation_) {
    peopleAnimation_->Update(dt);
    UpdatePeopleAnim(dt);
  } else {
    UpdatePeople(dt);
  }
  if (upgradeFlags_[kWindVanes] && windVanes_) {
    windVanes_->Update(dt);
  }
  // A badly placed animated facility stands still.
  if (IsAnimatedStructure() && structureImage_ && (!IsFacility() || wellPlaced_)) {
    structureImage_->Update(dt);
  }
  // The work and its scaffolds wait while the game is interrupted, and without a town to time them.
  if (WorkHeld() || owner_ == nullptr) {
    return;
  }
  UpdateScaffold(backScaffold_, dt);
  UpdateScaffold(frontAnimation_, dt);
  if (IsUnderConstruction()) {
    workTime_ += dt;
    ShowWorkTime();
    if (WorkDone(workTime_, ConstructionDuration())) {
      FinishConstruction();
    }
  } else if (IsBeingDemolished()) {
    workTime_ += dt;
    ShowWorkTime();
    if (WorkDone(workTime_, BankTime(owner_, fLotDemolishTime))) {
      FinishDemolition();
    }
  } else if (IsBeingUpgraded()) {
    workTime_ += dt;
    ShowWorkTime();
    if (WorkDone(workTime_, BankTime(owner_, fLotUpgradeTime))) {
      FinishUpgrade();
    }
    UpdateSmartGridLevel();
  }
}

void CLot::ShowWorkTime() {
  if (IsBeingDemolished()) {
    workAlpha_ = static_cast<std::int16_t>(kFullWork - WorkAlphaOf(workTime_, workRate_));
  } else if (IsUnderConstruction() || IsBeingUpgraded()) {
    workAlpha_ = WorkAlphaOf(workTime_, workRate_);
  }
}

void CLot::FinishConstruction() {
  workAlpha_ = kFullWork;
  stateFlags_[UnderConstruction] = false;
  stateFlags_[Idle] = true;
  SetSmartGrid(owner_ != nullptr ? owner_->GetActiveSmartGrid() : -1);
  DeleteScaffolds();
  Notify(EVENT_LOT_CONSTRUCTION_FINISHED);
}

void CLot::FinishDemolition() {
  workTime_ = 0.0f;
  workRate_ = 0.0f;
  workAlpha_ = 0;
  stateFlags_[BeingDemolished] = false;
  stateFlags_[Occupied] = false;
  stateFlags_[Idle] = true;
  stateFlags_[Empty] = true;
  smartGrid_ = -1;
  smartGridLevel_ = 0;
  // Its observers still find the structure that came down, and its group.
  Notify(EVENT_LOT_DEMOLISH_FINISHED);
  ResetState();
  // The back scaffold plays on until it has come down.
  frontAnimation_.reset();
  windVanes_.reset();
  if (IsNatural()) {
    LoadNatureGroundAfterVisits();
  }
  UpdateHighlightImage();
}

void CLot::FinishUpgrade() {
  stateFlags_[Idle] = true;
  workTime_ = 0.0f;
  workRate_ = 0.0f;
  stateFlags_[BeingUpgraded] = false;
  // A lot that took another's work by a copy may name no upgrade of its own.
  if (upgradeInProgress_ >= 0 && upgradeInProgress_ < static_cast<std::int32_t>(kUpgradeCount)) {
    upgradeFlags_[static_cast<std::size_t>(upgradeInProgress_)] = true;
  }
  if (upgradeInProgress_ == kResidentialGoingGreen || upgradeInProgress_ == kCommercialGoingGreen) {
    LoadGoingGreenPicture();
  }
  if (upgradeInProgress_ == kResidentialThermalPaint || upgradeInProgress_ == kCommercialThermalPaint) {
    stateFlags_[BeingPainted] = false;
  }
  // Its observers find the flag set and the upgrade still named.
  Notify(EVENT_LOT_UPGRADE_FINISHED);
  upgradeInProgress_ = -1;
  frontAnimation_.reset();
}

void CLot::DeleteScaffolds() {
  backScaffold_.reset();
  frontAnimation_.reset();
}

void CLot::CancelAction() {
  if (IsUnderConstruction()) {
    stateFlags_[UnderConstruction] = false;
    stateFlags_[Idle] = true;
    workTime_ = 0.0f;
    workRate_ = 0.0f;
    DeleteScaffolds();
    ResetState();
    // The empty lot's own picture again (its ground), not the structure that was to stand.
    LoadArt();
  } else if (IsBeingDemolished()) {
    stateFlags_[BeingDemolished] = false;
    stateFlags_[Idle] = true;
    workTime_ = 0.0f;
    workRate_ = 0.0f;
    DeleteScaffolds();
    UpdateSmartGridLevel();
  } else if (IsBeingUpgraded()) {
    stateFlags_[Idle] = true;
    stateFlags_[BeingUpgraded] = false;
    stateFlags_[BeingPainted] = false;
    upgradeInProgress_ = -1;
    workTime_ = 0.0f;
    workRate_ = 0.0f;
    frontAnimation_.reset();
    UpdateSmartGridLevel();
  } else {
    return;
  }
  actionSound_ = -1;
}

void CLot::ResetState() {
  upgradeFlags_.fill(false);
  structure_ = 0;
  structureGroup_ = -1;
  paintColour_ = 0;
  ecoGardenVariant_ = -1;
  upgradeInProgress_ = -1;
  smartGrid_ = -1;
  smartGridLevel_ = 0;
  actionSound_ = -1;
  wellPlaced_ = true;
  relocating_ = false;
  workTime_ = 0.0f;
  workRate_ = 0.0f;
  stateFlags_[BeingDemolished] = false;
  stateFlags_[Occupied] = false;
  stateFlags_[Idle] = true;
  stateFlags_[Empty] = true;
}

void CLot::CopyStateFrom(const CLot* other) {
  if (other == nullptr) {
    ResetState();
    frontAnimation_.reset();
    return;
  }
  structure_ = other->structure_;
  structureGroup_ = other->structureGroup_;
  paintColour_ = other->paintColour_;
  actionSound_ = other->actionSound_;
  stateFlags_ = other->stateFlags_;
  smartGrid_ = other->smartGrid_;
  smartGridLevel_ = other->smartGridLevel_;
  workTime_ = other->workTime_;
  workRate_ = other->workRate_;
  workAlpha_ = other->workAlpha_;
}
