// The desk's texts: the counters, one tooltip, the goals and the level line.
#include <algorithm>

#include "desk/QuillhavenDesk.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/ui/InterfaceManager.h"
#include "town/LevelGoal.h"
#include "town/Quillhaven.h"

namespace {

constexpr int kCounterFont = 0;
constexpr int kTooltipFont = 12;
constexpr int kGoalsTitleFont = 6;
constexpr int kGoalFont = 11;
constexpr int kLevelLineFont = 8;
constexpr int kTextColour = 0;
constexpr int kLevelLineColour = 3;
constexpr int kOpaque = 255;
constexpr int kAchievedAlpha = 128;
constexpr std::uint32_t kCentred = kTextCentre | kTextMiddle;

// The counters' rectangles: money, energy credits, materials.
constexpr platform::Rect kCounterRects[] = {{840, 20, 970, 37}, {860, 56, 990, 73}, {880, 94, 1010, 111}};
// Where the bars' tooltips start.
constexpr float kBarTooltipX = 450.0f;
// Indexed by Bar, each a little below its bar.
constexpr float kBarTooltipY[] = {40.0f, 77.0f, 115.0f};
// The meters' tooltips end at their right edge: materials, money, energy credits.
constexpr float kMeterTooltipRight[] = {840.0f, 800.0f, 830.0f};
// Indexed by the 0, 1 and 2 that RenderTooltip passes, not by Meter, which begins with money.
// Using a Meter value here would put the tooltips in the wrong places.
constexpr float kMeterTooltipY[] = {115.0f, 40.0f, 77.0f};

constexpr std::int32_t kGoalsLeft = 14;
constexpr std::int32_t kGoalsTop = 35;
constexpr std::int32_t kGoalsRight = 514;
constexpr std::int32_t kGoalBoxHeight = 500;

// Without an interface manager this draws nothing, as does DrawTextInRect, while Extent gives an
// empty size. The methods below therefore call all three without a check of their own.
void DrawText(int font, float x, float y, std::u16string_view text, int colour = kTextColour) {
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->DrawText(font, x, y, colour, text, kOpaque);
  }
}

void DrawTextInRect(int font, const platform::Rect& rect, std::u16string_view text, int alpha, std::uint32_t flags) {
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->DrawTextInRect(font, rect, kTextColour, text, alpha, flags);
  }
}

TextSize Extent(int font, std::u16string_view text) {
  return gInterfaceManager != nullptr ? gInterfaceManager->GetTextExtent(font, text) : TextSize{};
}

std::int32_t Whole(float value) { return TruncateTo<std::int32_t>(value); }

}  // namespace

std::u16string CQuillhavenDesk::DeskText(std::u16string_view key) const { return town_.data.DeskText(key); }

// Truncates instead of rounding: 2 of 3 gives 66, and 45 of 60 gives 75. The test is negated so
// that a NaN maximum also ends in 0. A negative value is not raised to 0.
std::int32_t CQuillhavenDesk::MeterPercent(float value, float maximum) {
  if (!(maximum > 0.0f)) {
    return 0;
  }
  return TruncateTo<std::int32_t>(std::min(value / maximum * 100.0f, 100.0f));
}

void CQuillhavenDesk::RenderCounters() {
  // The counters take the town's shown amounts, while the tooltip for materials takes
  // GetMaterials. The true asks FormatNumber for currency, which money alone uses here.
  DrawTextInRect(kCounterFont, kCounterRects[kMoneyMeter], town_.FormatNumber(Whole(town_.GetShownMoney()), true, false),
                 kOpaque, kCentred);
  DrawTextInRect(kCounterFont, kCounterRects[kCreditsMeter],
                 town_.FormatNumber(Whole(town_.GetShownEnergyCredits()), false, false), kOpaque, kCentred);
  DrawTextInRect(kCounterFont, kCounterRects[kMaterialsMeter],
                 town_.FormatNumber(Whole(town_.GetShownMaterials()), false, false), kOpaque, kCentred);
}

// The first item under the mouse has its tooltip; the others wait.
void CQuillhavenDesk::RenderTooltip() {
  const auto barText = [this](std::u16string_view key, float value, float maximum) {
    return DeskText(key) + u" " + FormatW(u"%d%%", MeterPercent(value, maximum));
  };
  const auto meterText = [this](std::u16string_view key, float value, bool currency) {
    return DeskText(key) + u" " + town_.FormatNumber(Whole(value), currency, false);
  };
  const auto rightAligned = [](std::size_t meter, const std::u16string& text) {
    // The text's width is measured first and taken off the right edge: a money tooltip 120 wide
    // starts at 800 - 120 = 680. The measuring font must be the drawing font, or the right edges
    // would not line up.
    const auto width = static_cast<float>(Extent(kTooltipFont, text).cx);
    DrawText(kTooltipFont, kMeterTooltipRight[meter] - width, kMeterTooltipY[meter], text);
  };
  // The sandbox has no day bar, so its hover is passed over. The other rectangles do not overlap
  // this one, and nothing is shown there.
  if (hover_[kDayBarHover] && !town_.sandboxMode) {
    DrawText(kTooltipFont, kBarTooltipX, kBarTooltipY[kDayBar],
             DeskText(u"meter_star_rating_0") + u" " + FormatW(u"%d", town_.GetStarBonus()) + u" " +
                 DeskText(u"meter_star_rating_1") + u" " + FormatW(u"%g", town_.GetMaxStarBonus()));
  } else if (hover_[kHappinessHover]) {
    DrawText(kTooltipFont, kBarTooltipX, kBarTooltipY[kHappinessBar],
             barText(u"meter_happiness_level", town_.GetHappiness(), town_.GetMaxHappiness()));
  } else if (hover_[kEnvironmentHover]) {
    DrawText(kTooltipFont, kBarTooltipX, kBarTooltipY[kEnvironmentBar],
             barText(u"meter_environment_level", town_.GetEnvironment(), town_.GetMaxEnvironment()));
  } else if (hover_[kMaterialsHover]) {
    // The numbers are places in the meter tooltip tables above, in their order of materials,
    // money, energy credits.
    rightAligned(0, meterText(u"meter_materials_available", town_.GetMaterials(), false));
  } else if (hover_[kMoneyHover]) {
    rightAligned(1, meterText(u"meter_daily_tax_income", town_.fvars[fDailyIncome], true));
  } else if (hover_[kCreditsHover]) {
    rightAligned(2, meterText(u"meter_daily_energy_credits", town_.fvars[fDailyEnergyCredits], false));
  }
}

std::u16string CQuillhavenDesk::GoalLine(const LevelGoal& goal) const {
  // The goal's own text comes from data: the town fills it without printf.
  const std::u16string text = town_.GoalText(goal);
  // An achieved goal drops its progress figure, so later changes in the town no longer alter its
  // line.
  if (goal.achieved) {
    return text;
  }
  switch (goal.type) {
    case LevelGoal::kRaiseHappinessLevel:
      // The goal's text goes in as an argument and never as the format, so a percent sign in it is
      // printed as it stands. Happiness of 45 out of 60 adds (75%).
      return FormatW(u"%s (%d%%)", text, MeterPercent(town_.GetHappiness(), town_.GetMaxHappiness()));
    case LevelGoal::kRaiseEnvironmentLevel:
      return FormatW(u"%s (%d%%)", text, MeterPercent(town_.GetEnvironment(), town_.GetMaxEnvironment()));
    case LevelGoal::kReachDailyEnergyCredits:
      return FormatW(u"%s (%s)", text, town_.FormatNumber(Whole(town_.fvars[fDailyEnergyCredits]), false, false));
    case LevelGoal::kReachDailyIncome:
      return FormatW(u"%s (%s)", text, town_.FormatNumber(Whole(town_.fvars[fDailyIncome]), true, false));
    default:
      return text;
  }
}

void CQuillhavenDesk::RenderGoals() {
  if (town_.sandboxMode) {
    return;
  }
  const std::u16string title = DeskText(u"goals");
  DrawTextInRect(kGoalsTitleFont, {kGoalsLeft, kGoalsTop, kGoalsRight, kGoalsTop + kGoalBoxHeight}, title, kOpaque, 0);
  // Measured in the goals' font, though with the title's text, since the height is used to space
  // the goals.
  const std::int32_t lineHeight = Extent(kGoalFont, title).cy;
  std::int32_t y = kGoalsTop + lineHeight;
  for (const LevelGoal& goal : town_.goals) {
    // The boxes overlap, as each is 500 high but starts one step below the last: with a line
    // height of 20 they begin at y 55, 73, 91.
    const platform::Rect box{kGoalsLeft, y, kGoalsRight, y + kGoalBoxHeight};
    if (goal.achieved) {
      DrawTextInRect(kGoalFont, box, GoalLine(goal), kAchievedAlpha, kTextRule);
    } else {
      DrawTextInRect(kGoalFont, box, GoalLine(goal), kOpaque, 0);
    }
    // One line's height, however many lines the goal took.
    y += lineHeight - 2;
  }
}

void CQuillhavenDesk::RenderLevelLine() {
  if (!town_.bvars[bShowLevelStatus]) {
    return;
  }
  // The day is a float, and %g prints a whole one without decimals: 3.0 becomes 3. No space is
  // added between the text and the number, so any gap has to be part of the text itself.
  const std::u16string day = DeskText(u"cur_day") + FormatW(u"%g", town_.fvars[fDay]);
  const std::u16string line = town_.sandboxMode ? DeskText(u"sandbox") + u" " + day
                                                : DeskText(u"cur_level") + FormatW(u"%d ", town_.ivars[iLevel]) + day;
  DrawText(kLevelLineFont, 2.0f, 2.0f, line, kLevelLineColour);
}
