/*
 * Shows the score at the end of a level as a count that runs up before the player's eyes. Init
 * takes the bonuses and stars from the current town and works out the final total. Update then
 * moves state_ through the day, money, energy credits and materials counters, on to the stars, and
 * stops at done. Render draws what has been counted so far and changes none of it. Confirming
 * saves the player's progress, while cancelling restarts the level. The town is looked up anew in
 * each step, since another game mode may be current.
 */
#include "desk/ScoreBox.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/modes/Puzzle.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/ui/Keys.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

// The buttons stand this far above the box's bottom edge, and apart by this
// share of their widths on each side of the centre.
constexpr int kButtonTopAboveBottom = 64;
// For buttons 200 wide, each moves 130 from the shared centre, which leaves a gap of 60 between
// them.
constexpr double kPairSpread = 0.65;

// Where the figures stand on the box: the counters' and the total's right
// edge, the counters' middles, the stars' row and the campaign badge.
constexpr int kFiguresRight = 443;
// In the order of bonus_ and shownBonus_: days, money, energy credits, materials. Render uses one
// index for all of them.
constexpr std::array<int, 4> kCounterMiddle = {99, 150, 199, 250};
constexpr int kTotalMiddle = 301;
constexpr int kStarsLeft = 65;
constexpr int kStarsTop = 357;
constexpr int kCampaignCentre = 382;
constexpr int kCampaignMiddle = 374;
constexpr std::int32_t kNumberStyle = 0;

// The town the box counts for; none when another game mode is current.
CQuillhaven* CurrentTown() { return TownGameIsCurrent() ? dynamic_cast<CQuillhaven*>(gPuzzle) : nullptr; }

// Sums of 32-bit figures held at the 32-bit range.
std::int32_t Saturate(std::int64_t value) {
  // The sums are made in 64 bits first, as a signed 32-bit overflow would be undefined; the result
  // is then held at the nearest limit.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CScoreBox::~CScoreBox() = default;

void CScoreBox::AddCodeRequests(CodeRequests& requests) {
  requests.AddImages(u"the score box", {kBackground, kStarImage, u"interface\\continue.png",
                                        u"interface\\continue_high.png", u"interface\\replay.png",
                                        u"interface\\replay_high.png"});
  requests.AddSounds(u"the score box", {kBeginSound, kStarSound});
}

void CScoreBox::Init(std::int16_t type, std::u16string_view) {
  CQuillhaven* town = CurrentTown();
  if (town != nullptr) {
    town->StartFlowerEffect();
  }
  PlayBoxSound(kBeginSound);
  BeginInit(type);
  LoadBackground(kBackground);
  SetButton(kContinueButton, u"interface\\continue.png", u"interface\\continue_high.png", {}, kButtonTopAboveBottom);
  SetButton(kReplayButton, u"interface\\replay.png", u"interface\\replay_high.png", {}, kButtonTopAboveBottom);
  // Both start where the continue button is centred, then move apart.
  OffsetButton(kReplayButton, GetButton(kContinueButton).rect.left - GetButton(kReplayButton).rect.left, 0);
  OffsetButton(kContinueButton, -TruncateTo<int>(kPairSpread * ButtonWidth(kContinueButton)), 0);
  OffsetButton(kReplayButton, TruncateTo<int>(kPairSpread * ButtonWidth(kReplayButton)), 0);
  starImage_ = LoadBoxImage(kStarImage);
  // Everything the count changes is set back here, so a box that is opened again starts from
  // nothing.
  state_ = kOpened;
  shownBonus_.fill(0);
  shownTotal_ = 0;
  shownStars_ = 0;
  starClock_ = 0.0f;
  if (town == nullptr) {
    return;
  }
  bonus_ = {TruncateTo<std::int32_t>(town->GetDayBonus()), TruncateTo<std::int32_t>(town->GetMoneyBonus()),
            TruncateTo<std::int32_t>(town->GetEnergyCreditsBonus()),
            TruncateTo<std::int32_t>(town->GetMaterialsBonus())};
  // Fewer than one star is none: the stars' count then ends at once.
  levelStars_ = std::max(TruncateTo<std::int32_t>(town->GetLevelStars()), 0);
  // Starts the badge without this level's stars, and AwardStar adds them one by one. With 12
  // campaign stars and 3 from this level it begins at 9 and ends at 12.
  shownCampaignStars_ = Saturate(std::int64_t{TruncateTo<std::int32_t>(town->GetCampaignStars())} - levelStars_);
  std::int64_t sum = 0;
  for (std::int32_t bonus : bonus_) {
    sum += bonus;
  }
  // Each star adds the bonuses once more: a sum of 1000 with 2 stars makes 3000. Holding the sum
  // at 32 bits before multiplying keeps the product within 64 bits.
  finalTotal_ = Saturate(Saturate(sum) * (std::int64_t{levelStars_} + 1));
  scorePerStar_ = TruncateTo<std::int32_t>(town->GetScoreTotal());
  // A rate per second, whatever the parameter's name says, since Update multiplies it by dt.
  pointsPerSecond_ = town->data.Parameter(kScoreMaxPointsPerUpdateParameter);
  starInterval_ = town->GetScoreboxStarBonusTime();
}

// Moves one counter and the running total by the same step, and returns true once the counter has
// reached its bonus.
bool CScoreBox::CountUp(std::size_t index, std::int32_t step) {
  std::int32_t& shown = shownBonus_[index];
  shown = Saturate(std::int64_t{shown} + step);
  shownTotal_ = Saturate(std::int64_t{shownTotal_} + step);
  if (shown < bonus_[index]) {
    return false;
  }
  // The last step's overshoot does not count.
  shownTotal_ = Saturate(std::int64_t{shownTotal_} - (std::int64_t{shown} - bonus_[index]));
  shown = bonus_[index];
  return true;
}

void CScoreBox::AwardStar(float dt) {
  if (levelStars_ == 0) {
    state_ = kDone;
    return;
  }
  starClock_ += dt;
  // At most one star is given per call; time beyond the interval stays on the clock for the next
  // star.
  if (!(starClock_ > starInterval_)) {
    return;
  }
  starClock_ -= starInterval_;
  ++shownStars_;
  shownCampaignStars_ = Saturate(std::int64_t{shownCampaignStars_} + 1);
  shownTotal_ = Saturate(std::int64_t{shownTotal_} + scorePerStar_);
  PlayBoxSound(kStarSound);
  if (shownStars_ >= levelStars_) {
    // The last star puts the total at the figure worked out in Init, whatever the steps before it
    // added up to.
    shownTotal_ = finalTotal_;
    state_ = kDone;
  }
}

void CScoreBox::Update(float dt) {
  CButtonBox::Update(dt);
  const std::int32_t step = TruncateTo<std::int32_t>(static_cast<double>(dt * pointsPerSecond_));
  switch (state_) {
    case kOpened:
      state_ = kDays;
      break;
    case kDays:
    case kMaterials: {
      // The index names the place in bonus_. While CountUp returns false, the break below leaves
      // the switch and the state stays as it is.
      const std::size_t index = state_ == kDays ? 0 : 3;
      // Nothing to count: the counter shows its bonus at once.
      if (bonus_[index] < 1) {
        shownBonus_[index] = bonus_[index];
      } else if (!CountUp(index, step)) {
        break;
      }
      if (state_ == kMaterials) {
        // Starts the clock from zero as the stars begin, so the first star waits a full interval
        // as well.
        starClock_ = 0.0f;
      }
      state_ = static_cast<State>(state_ + 1);
      break;
    }
    case kMoney:
    case kEnergyCredits:
      // These two have no shortcut for an empty bonus and need none: CountUp finishes it on the
      // first call, taking the step back off the total.
      if (CountUp(state_ == kMoney ? 1 : 2, step)) {
        state_ = static_cast<State>(state_ + 1);
      }
      break;
    case kStars:
      AwardStar(dt);
      break;
    case kDone:
      break;
  }
}

void CScoreBox::Render() {
  CButtonBox::Render();
  CQuillhaven* town = CurrentTown();
  if (town == nullptr || background_ == nullptr) {
    return;
  }
  const int bx = static_cast<int>(background_->position.x);
  const int by = static_cast<int>(background_->position.y);
  // DrawNumberText gets a top edge, so half the text's height is taken off to centre a figure on
  // its middle.
  const float half = town->GetNumberTextHeight() / 2.0f;
  const std::int32_t alpha = TruncateTo<std::int32_t>(alpha_);
  const auto drawRightAligned = [&](std::int32_t value, int middle) {
    const std::u16string text = town->FormatNumber(value, false, false);
    town->DrawNumberText(kNumberStyle, text, static_cast<float>(bx + kFiguresRight) - town->MeasureNumberText(text),
                         static_cast<float>(by + middle) - half, alpha);
  };
  for (std::size_t i = 0; i < kCounterMiddle.size(); ++i) {
    // Counter i appears once the state has gone past i, so the counters come in one after another
    // and then stay.
    if (state_ > static_cast<std::int32_t>(i)) {
      drawRightAligned(shownBonus_[i], kCounterMiddle[i]);
    }
  }
  if (starImage_ != nullptr) {
    for (std::int32_t j = 0; j < shownStars_; ++j) {
      // The stars stand side by side: with a picture 40 wide, the third is at bx + 65 + 80.
      RenderImage(starImage_.get(), bx + kStarsLeft + j * starImage_->width, by + kStarsTop);
    }
  }
  const std::u16string campaign = FormatW(u"%d", shownCampaignStars_);
  town->DrawNumberText(kNumberStyle, campaign,
                       static_cast<float>(bx + kCampaignCentre) - town->MeasureNumberText(campaign) / 2.0f,
                       static_cast<float>(by + kCampaignMiddle) - half, alpha);
  drawRightAligned(shownTotal_, kTotalMiddle);
}

void CScoreBox::OnKey(std::uint16_t character) {
  // Escape confirms just as Enter does, so neither key restarts the level.
  if (IsUp() && (character == kEscapeCode || character == kEnterCode)) {
    OnConfirm();
  }
}

void CScoreBox::OnConfirm() {
  if (CQuillhaven* town = CurrentTown()) {
    // Saved before the base class carries out the confirmation.
    town->SavePlayerProgress();
  }
  CButtonBox::OnConfirm();
}

void CScoreBox::OnCancel() {
  if (CQuillhaven* town = CurrentTown()) {
    if (gEventManager != nullptr) {
      // Waiting events are dropped before the restart. Clearing must also come before RunCommands,
      // or it could throw away the commands that follow.
      gEventManager->Clear();
    }
    town->RestartLevel();
    if (gEventManager != nullptr) {
      // For district 3 this runs "fade out, scene district3, fade in", which hides the change of
      // scene.
      gEventManager->RunCommands(FormatW(u"fade out, scene district%d, fade in", town->District()), nullptr);
    }
  }
  CButtonBox::OnCancel();
}

// Lends the pointer while starImage_ keeps ownership; the entry is null until a star picture has
// been loaded.
std::vector<C2DObject*> CScoreBox::OwnImages() { return {starImage_.get()}; }
