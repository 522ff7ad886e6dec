// The desk's strip: its layout for the level, what the mouse is over, the
// low resources' blinking, and the bars, ticks, meters, calendar and time of day.
#include <algorithm>
#include <optional>

#include "desk/QuillhavenDesk.h"
#include "engine/core/AppState.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "town/Quillhaven.h"

namespace {

constexpr float kBarX = 442.0f;
// Indexed by Bar: the days, happiness, then environment.
constexpr float kBarY[] = {26.0f, 63.0f, 100.0f};
constexpr float kTickY = 24.0f;
// Where a meter goal's mark stands over its bar.
constexpr float kHappinessMarkY = 61.0f;
constexpr float kEnvironmentMarkY = 98.0f;
// Days beyond the bonus's that the day bar and its ticks span.
constexpr std::int32_t kExtraDays = 4;

// Where the mouse counts as over each item, in the order of the hover flags.
constexpr platform::Rect kHoverRects[] = {
    {410, 20, 784, 40},   {410, 56, 784, 76},   {410, 94, 784, 114},
    {863, 86, 1011, 122}, {818, 15, 970, 48}, {844, 50, 991, 84},
};

// Indexed by Meter, so money, energy credits, materials, whatever order RenderMeters draws them
// in.
constexpr platform::Vector2 kMeterPlaces[] = {{818.0f, 15.0f}, {844.0f, 50.0f}, {863.0f, 86.0f}};

constexpr float kDayFrameY = 6.0f;
constexpr float kDayFillInset = 8.0f;
constexpr float kDayFillY = 12.0f;
constexpr float kCalendarY = -7.0f;
// Where the time of day stands in the sandbox, which shows no calendar.
constexpr float kSandboxDayTimeX = 172.0f;

void Draw(C2DObject& image, float x, float y) { image.RenderAt(x, y, 0.0f, CSceneObject::kKeepAlpha); }

// Draws the image cut to the part from its left edge that the width gives.
void DrawClipped(C2DObject& image, float x, float y, std::int32_t width) {
  const auto left = TruncateTo<std::int32_t>(x);
  const auto top = TruncateTo<std::int32_t>(y);
  // The viewport does the cutting: the image is drawn whole, and what lies right of the width
  // falls outside. It must be reset afterwards, or the drawing that follows would be cut to this
  // rectangle as well.
  CQuillhaven::SetDeviceViewport(platform::Rect{left, top, left + width, top + image.height});
  Draw(image, x, y);
  CQuillhaven::SetDeviceViewport(std::nullopt);
}

// Holds indexes into the town's fvars and bvars rather than values, so that one loop can serve the
// three resources.
struct LowResource {
  BankFloat amount;
  BankFloat threshold;
  BankFloat timer;
  BankBool flash;
};

constexpr LowResource kLowResources[] = {
    {fMaterials, fLowMaterialsThreshold, fLowMaterialsFlashTimer, bLowMaterialsFlash},
    {fMoney, fLowMoneyThreshold, fLowMoneyFlashTimer, bLowMoneyFlash},
    {fEnergyCredits, fLowWattsThreshold, fLowWattsFlashTimer, bLowWattsFlash},
};

}  // namespace

std::u16string CQuillhavenDesk::CalendarFile(bool sandbox, std::int32_t daysForBonus) {
  // Two digits name the file: 7 days give Calendar_07.png, 12 give Calendar_12.png, and the
  // sandbox gives Calendar_05.png whatever its days are.
  const std::int32_t days = sandbox ? kSandboxCalendarDays : daysForBonus;
  return days >= 10 ? FormatW(u"interface\\Calendar_%d.png", days) : FormatW(u"interface\\Calendar_0%d.png", days);
}

void CQuillhavenDesk::LayoutTickMarks() {
  tickPositions_ = {};
  // RenderBars divides by this same sum; the two must agree, or the ticks would no longer fall on
  // whole days of the bar.
  const std::int32_t span = town_.GetDaysForBonus() + kExtraDays;
  hasTickMarks_ = span > 0;
  if (!hasTickMarks_) {
    return;
  }
  // With 6 days for the bonus the span is 10. A bar 300 wide then has a step of 30, and the five
  // ticks stand at x 472, 502, 532, 562 and 592. The first tick is one step in from the bar's left
  // edge.
  const float step = static_cast<float>(bars_[kDayBar]->width) / static_cast<float>(span);
  for (std::size_t k = 0; k < kTickCount; ++k) {
    tickPositions_[k] = {kBarX + static_cast<float>(k + 1) * step, kTickY};
  }
}

void CQuillhavenDesk::UpdateCalendar() { calendar_->Load(CalendarFile(town_.sandboxMode, town_.GetDaysForBonus())); }

void CQuillhavenDesk::UpdateHoverFlags() {
  const auto x = TruncateTo<std::int32_t>(gMouseX);
  const auto y = TruncateTo<std::int32_t>(gMouseY);
  for (std::size_t i = 0; i < kHoverCount; ++i) {
    // Every flag is written anew on each Update, and RenderTooltip reads them later in the frame.
    hover_[i] = platform::Contains(kHoverRects[i], x, y);
  }
}

void CQuillhavenDesk::UpdateLowResourceFlash(float dt) {
  auto& bank = town_;
  // A finished level stops the blinking at once, so that no meter stays red. The timers keep their
  // values.
  if (bank.bvars[bLevelFinished]) {
    for (const LowResource& resource : kLowResources) {
      bank.bvars[resource.flash] = false;
    }
    return;
  }
  const float flashTime = bank.fvars[fFlashTime];
  for (const LowResource& resource : kLowResources) {
    if (bank.fvars[resource.amount] < bank.fvars[resource.threshold]) {
      bank.fvars[resource.timer] += dt;
      if (bank.fvars[resource.timer] > flashTime) {
        // The flash time is taken off instead of zeroing the timer, so the excess counts toward
        // the next change. With a flash time of 0.5, a timer at 0.48 and a dt of 0.04 give 0.52:
        // the flag flips and 0.02 remains. One call flips a flag once at most, however long dt is.
        bank.fvars[resource.timer] -= flashTime;
        bank.bvars[resource.flash] = !bank.bvars[resource.flash];
      }
    } else {
      // A resource back at its threshold loses its red and its timer, so the next shortage waits a
      // full flash time before it turns red.
      bank.bvars[resource.flash] = false;
      bank.fvars[resource.timer] = 0.0f;
    }
  }
}

// The meters in the order materials, money, energy credits, each red while it blinks.
void CQuillhavenDesk::RenderMeters() {
  const std::pair<Meter, BankBool> order[] = {
      {kMaterialsMeter, bLowMaterialsFlash}, {kMoneyMeter, bLowMoneyFlash}, {kCreditsMeter, bLowWattsFlash}};
  for (const auto& [meter, flash] : order) {
    C2DObject& image = *meters_[meter];
    // The colour stays in the picture's material between frames, so it is written in both cases;
    // otherwise a meter would stay red after its first blink.
    image.material.diffuse = town_.bvars[flash] ? ColourValue{1.0f, 0.0f, 0.0f, 1.0f} : ColourValue{};
    Draw(image, kMeterPlaces[meter].x, kMeterPlaces[meter].y);
  }
}

void CQuillhavenDesk::RenderBars() {
  // Stays empty for a bar that is not drawn, which keeps its tip away too. The tips are drawn in a
  // second pass, after all the bars.
  std::array<std::optional<float>, kBarCount> tipX;
  const auto& bank = town_;
  const float days = static_cast<float>(bank.GetDaysForBonus() + kExtraDays);
  const float dayLength = bank.fvars[fTimePerDay];
  const float dayPart = dayLength > 0.0f ? bank.fvars[fTimeOfDay] / dayLength : 0.0f;
  std::array<std::pair<float, float>, kBarCount> values = {{
      {0.0f, 0.0f},
      {bank.GetHappiness(), bank.GetMaxHappiness()},
      {bank.GetEnvironment(), bank.GetMaxEnvironment()},
  }};
  // Without days to span there is no day bar, as in the sandbox.
  if (!bank.sandboxMode && days > 0.0f) {
    // The bar shows the part of the days still left. With a span of 10, halfway through day 3, it
    // is 1 - (2 + 0.5) / 10 = 0.75. Past the span it is held at 0, and the loop below then skips
    // the bar.
    values[kDayBar] = {std::max(1.0f - (static_cast<float>(bank.GetCurrentDay() - 1) + dayPart) / days, 0.0f), 1.0f};
  }
  for (std::size_t i = 0; i < kBarCount; ++i) {
    const auto [value, maximum] = values[i];
    // Written as a negation so that a NaN is skipped along with zero and negative figures.
    if (!(value > 0.0f && maximum > 0.0f)) {
      continue;
    }
    C2DObject& bar = *bars_[i];
    const float ratio = std::min(value / maximum, 1.0f);
    // The tip's width is kept out of the span, because the tip is drawn after the cut. For a bar
    // 300 wide, a tip of 10 and a ratio of 0.5, the width is 145 + 1 = 146 and the tip starts at
    // 588. The extra pixel keeps a tiny value's rectangle from being empty.
    const std::int32_t width =
        TruncateTo<std::int32_t>(static_cast<float>(bar.width - barTips_[i]->width) * ratio) + 1;
    DrawClipped(bar, kBarX, kBarY[i], width);
    tipX[i] = static_cast<float>(TruncateTo<std::int32_t>(kBarX) + width);
  }
  for (std::size_t i = 0; i < kBarCount; ++i) {
    if (tipX[i]) {
      Draw(*barTips_[i], *tipX[i], kBarY[i]);
    }
  }
}

void CQuillhavenDesk::RenderTickMarks() {
  if (town_.sandboxMode) {
    return;
  }
  if (hasTickMarks_) {
    for (const platform::Vector2& at : tickPositions_) {
      Draw(*tick_, at.x, at.y);
    }
  }
  // Uses the same span as RenderBars, so the mark stands about where the bar ends on reaching the
  // goal: 50 percent of a span of 290 gives x 587. A goal of 100 percent or more gets no mark.
  const auto mark = [this](bool has, float percent, Bar bar, float y) {
    if (has && percent < 100.0f) {
      const auto span = static_cast<float>(bars_[bar]->width - barTips_[bar]->width);
      Draw(*tick_, kBarX + span * percent * 0.01f, y);
    }
  };
  mark(town_.bvars[bHasHappinessGoal], town_.fvars[fHappinessGoalPercent], kHappinessBar, kHappinessMarkY);
  mark(town_.bvars[bHasEnvironmentGoal], town_.fvars[fEnvironmentGoalPercent], kEnvironmentBar, kEnvironmentMarkY);
}

// The calendar, then the time of day right of it.
void CQuillhavenDesk::RenderCalendar() {
  if (!town_.sandboxMode) {
    Draw(*calendar_, calendarX_, kCalendarY);
  }
  // The sandbox adds the calendar's width as well, though it draws no calendar, so UpdateCalendar
  // has to load a page there too.
  const float x = (town_.sandboxMode ? kSandboxDayTimeX : calendarX_) + static_cast<float>(calendar_->width);
  Draw(*dayFrame_, x, kDayFrameY);
  const float dayLength = town_.fvars[fTimePerDay];
  const float part = dayLength > 0.0f ? town_.fvars[fTimeOfDay] / dayLength : 0.0f;
  if (part > 0.0f) {
    // A fill 100 wide at a quarter of the day shows 25 + 1 pixels; at the very start of the day
    // nothing is drawn.
    DrawClipped(*dayFill_, x + kDayFillInset, kDayFillY,
                TruncateTo<std::int32_t>(static_cast<float>(dayFill_->width) * part) + 1);
  }
}
