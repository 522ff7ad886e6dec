/*
 * Sets a test town's values by hand, lets the desk draw one frame and compares the recorded
 * pictures, clips and texts with positions worked out from those values. SetDays also runs the
 * desk's PreGameInit again, since a level's length has to reach the desk that way, while other
 * values are simply written to the town before Draw. Draw renders without updating, so the
 * blinking tests call Update themselves and mouse places go through HoverAt, which updates too.
 * GoogleTest builds a new fixture for each test, so changes to the town end with it; the mouse
 * position is global and has to be put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/resources/WideText.h"
#include "tests/desk/DeskPanelFixture.h"
#include "tests/support/TestGoals.h"
#include "town/LevelGoal.h"

// The desk's strip, frame by frame on the recording renderer: the bars and
// their cuts, the ticks, the meters' blinking, the counters, the tooltips,
// the goals, the level line, the calendar and the time of day.
namespace {

// The same names stand for two things: inside CQuillhavenDesk kDayBar and its like are indexes
// into the image tables, here they are the picture paths found at those indexes. The tests look
// drawn items up by path, so they follow when a picture in the desk's tables is renamed.
constexpr std::u16string_view kDayBar = CQuillhavenDesk::kBarImages[CQuillhavenDesk::kDayBar];
constexpr std::u16string_view kDayTip = CQuillhavenDesk::kBarTipImages[CQuillhavenDesk::kDayBar];
constexpr std::u16string_view kHappinessBar = CQuillhavenDesk::kBarImages[CQuillhavenDesk::kHappinessBar];
constexpr std::u16string_view kHappinessTip = CQuillhavenDesk::kBarTipImages[CQuillhavenDesk::kHappinessBar];
constexpr std::u16string_view kEnvironmentBar = CQuillhavenDesk::kBarImages[CQuillhavenDesk::kEnvironmentBar];
constexpr std::u16string_view kMoneyMeter = CQuillhavenDesk::kMeterImages[CQuillhavenDesk::kMoneyMeter];
constexpr std::u16string_view kCreditsMeter = CQuillhavenDesk::kMeterImages[CQuillhavenDesk::kCreditsMeter];
constexpr std::u16string_view kMaterialsMeter = CQuillhavenDesk::kMeterImages[CQuillhavenDesk::kMaterialsMeter];
constexpr std::u16string_view kTick = CQuillhavenDesk::kTickImage;
// The bars' span: the bar less its tip.
constexpr int kBarSpan = kTestBarWidth - kTestTipWidth;

// Adds to the base fixture what the strip's numbers hang on: the words it shows, a level of 10
// days and a day 30 long. The expected values below are worked out from these, so a change here
// shifts many of them.
class DeskPanel : public DeskPanelTest {
 protected:
  DeskPanel() {
    // The words are short and begin differently where TextStarting has to tell them apart. The two
    // star texts stand around the first number, as in "Stars 4 of 5", and the dollar sign and
    // separator make up amounts such as "$12,345".
    for (const auto& [key, text] : std::initializer_list<std::pair<const char16_t*, const char16_t*>>{
             {u"meter_star_rating_0", u"Stars"},
             {u"meter_star_rating_1", u"of"},
             {u"meter_happiness_level", u"Happiness"},
             {u"meter_environment_level", u"Environment"},
             {u"meter_materials_available", u"Materials"},
             {u"meter_daily_tax_income", u"Taxes"},
             {u"meter_daily_energy_credits", u"Credits"},
             {u"goals", u"Goals"},
             {u"sandbox", u"Free play"},
             {u"dollar_sign", u"$"},
             {u"numeric_separator", u","}}) {
      Town().data.deskTexts[key] = text;
    }
    // Ten days make 14 equal parts of the day bar, because the desk divides it by the days plus
    // four.
    SetDays(10);
    Town().fvars[fTimePerDay] = 30.0f;
    Town().fvars[fTimeOfDay] = 0.0f;
  }
  // The mouse position is global and outlives the fixture, so a place left over a meter would
  // bring a tooltip into a later test's frame.
  ~DeskPanel() override {
    gMouseX = 400.0f;
    gMouseY = 300.0f;
  }

  // The number of days has to be in the town before PreGameInit runs, or the desk would be set up
  // for the old length. A test that changes sandboxMode sets it before calling this, for the same
  // reason.
  void SetDays(std::int32_t days) {
    Town().ivars[iDaysForBonus] = days;
    desk_->PreGameInit();
  }
  // Days count from 1, and the time of day is measured against fTimePerDay: with 30 a day, 15 is
  // noon of that day, half of it gone.
  void SetDay(float day, float timeOfDay) {
    Town().fvars[fDay] = day;
    Town().fvars[fTimeOfDay] = timeOfDay;
  }
  // The update passes no time, so moving the mouse does not push the blink clocks on.
  void HoverAt(float x, float y) {
    gMouseX = x;
    gMouseY = y;
    desk_->Update(0.0f);
  }
  // The texts drawn in a font.
  static std::vector<std::u16string> InFont(const std::vector<Item>& items, int font) {
    // The font number tells which part of the strip a text belongs to: 0 the counters, 6 the
    // goals' title, 8 the level line, 11 the goals and 12 the tooltip. The texts keep the order
    // they were drawn in.
    std::vector<std::u16string> texts;
    for (const Item& item : Texts(items)) {
      if (item.font == font) {
        texts.push_back(item.name);
      }
    }
    return texts;
  }
};

TEST_F(DeskPanel, TheTicksDivideTheDayBarAndTheCalendarShowsTheLevelsDays) {
  const struct {
    std::int32_t days;
    bool sandbox;
    std::u16string calendar;
  } cases[] = {
      {10, false, u"interface\\Calendar_10.png"},
      {7, false, u"interface\\Calendar_07.png"},
      {12, false, u"interface\\Calendar_12.png"},
      {12, true, u"interface\\Calendar_05.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    Town().sandboxMode = c.sandbox;
    SetDays(c.days);
    // The ticks divide the whole picture's width, tip included, unlike the cuts, which use
    // kBarSpan. For 10 days a step is a fourteenth of the width and the first tick stands one step
    // right of 442; for 12 days it is a sixteenth.
    const float step = static_cast<float>(kTestBarWidth) / static_cast<float>(c.days + 4);
    ASSERT_TRUE(desk_->HasTickMarks());
    for (std::size_t k = 0; k < CQuillhavenDesk::kTickCount; ++k) {
      EXPECT_FLOAT_EQ(desk_->TickPositions()[k].x, 442.0f + static_cast<float>(k + 1) * step);
      EXPECT_FLOAT_EQ(desk_->TickPositions()[k].y, 24.0f);
    }
    // The sandbox shows the name of the 5-day calendar whatever its number of days, here 12.
    EXPECT_EQ(desk_->Calendar().name, c.calendar);
    EXPECT_EQ(desk_->Calendar().width, kTestCalendarWidth);
    const std::vector<Item> drawn = Draw();
    // The sandbox lays the ticks out but draws neither them nor its calendar.
    EXPECT_EQ(Named(drawn, kTick).size(), c.sandbox ? 0u : 5u);
    EXPECT_EQ(Named(drawn, c.calendar).size(), c.sandbox ? 0u : 1u);
  }
}

// Four days short of none leave nothing to divide: no ticks and no day bar.
TEST_F(DeskPanel, DaysThatLeaveNothingToDivideDrawNoTicksAndNoDayBar) {
  // Minus four plus the four added days is 0, which would be a division by zero; minus nine below
  // gives a negative divisor, -5, which has to be refused as well.
  SetDays(-4);
  EXPECT_FALSE(desk_->HasTickMarks());
  // A number below ten gets a "0" put in front of it, not a padding to two characters, so 7 gives
  // "07" and -4 gives "0-4".
  EXPECT_EQ(desk_->Calendar().name, u"interface\\Calendar_0-4.png");
  const std::vector<Item> drawn = Draw();
  EXPECT_TRUE(Named(drawn, kTick).empty());
  EXPECT_TRUE(Named(drawn, kDayBar).empty());
  EXPECT_TRUE(Named(drawn, kDayTip).empty());
  SetDays(-9);
  EXPECT_TRUE(Named(Draw(), kDayBar).empty());
}

TEST_F(DeskPanel, TheDayBarShrinksByADayOfItsSpanAndItsTipFollowsTheCut) {
  // The share left is 1 - (day - 1 + timeOfDay / 30) / 14. On day 2 at 0 that is 13/14 of the
  // span. The cut is the whole pixels of that share plus one, so a bar with anything left is at
  // least one pixel wide, while a share of 0 or less draws nothing.
  const struct {
    float day;
    float timeOfDay;
    int width;  // of the cut; 0: no bar
  } cases[] = {
      {1.0f, 0.0f, kBarSpan + 1},                 // full at the start
      {2.0f, 0.0f, kBarSpan * 13 / 14 + 1},       // one fourteenth less a day
      {8.0f, 15.0f, 154 + 1},                     // half way through day 8: 1 - 7.5 / 14
      {15.0f, 0.0f, 0},                           // the span used up
      {20.0f, 10.0f, 0},                          // past it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    SetDay(c.day, c.timeOfDay);
    const std::vector<Item> drawn = Draw();
    if (c.width == 0) {
      EXPECT_TRUE(Named(drawn, kDayBar).empty());
      EXPECT_TRUE(Named(drawn, kDayTip).empty());
      continue;
    }
    // ClipOf gives the rectangle set directly before the bar, so this also checks that no other
    // drawing comes between the cut and its picture.
    const auto clip = ClipOf(drawn, kDayBar);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->left, 442);
    EXPECT_EQ(clip->top, 26);
    EXPECT_EQ(clip->right - clip->left, c.width);
    EXPECT_EQ(clip->bottom, 26 + kTestBarHeight);
    // The whole screen comes back before the next picture.
    const std::vector<Item> tips = Named(drawn, kDayTip);
    ASSERT_EQ(tips.size(), 1u);
    // The tip starts at the cut's right edge, which is exclusive, so the two pictures meet without
    // a gap or an overlap.
    EXPECT_FLOAT_EQ(tips[0].x, static_cast<float>(442 + c.width));
    EXPECT_FLOAT_EQ(tips[0].y, 26.0f);
  }
}

TEST_F(DeskPanel, AMeterBarIsCutToItsShareAtMostFullAndNotDrawnWithoutValueOrMaximum) {
  // The width is the span times value over maximum, in whole pixels, plus one: 50 of 100 gives
  // half the span and one. A maximum of 0 must be caught before the division, and a negative value
  // must not turn into a negative width.
  const struct {
    float value;
    float maximum;
    int width;  // 0: no bar and no tip
  } cases[] = {
      {50.0f, 100.0f, kBarSpan / 2 + 1},
      {150.0f, 100.0f, kBarSpan + 1},  // above its maximum: full
      {0.0f, 100.0f, 0},
      {30.0f, 0.0f, 0},
      {-5.0f, 100.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Town().fvars[fHappiness] = c.value;
    Town().fvars[fMaxHappiness] = c.maximum;
    const std::vector<Item> drawn = Draw();
    if (c.width == 0) {
      EXPECT_TRUE(Named(drawn, kHappinessBar).empty());
      EXPECT_TRUE(Named(drawn, kHappinessTip).empty());
      continue;
    }
    const auto clip = ClipOf(drawn, kHappinessBar);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->top, 63);
    EXPECT_EQ(clip->right - clip->left, c.width);
    ASSERT_EQ(Named(drawn, kHappinessTip).size(), 1u);
    EXPECT_FLOAT_EQ(Named(drawn, kHappinessTip)[0].x, static_cast<float>(442 + c.width));
  }
  // Every cut is followed by the whole screen again.
  const std::vector<Item> drawn = Draw();
  for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
    if (drawn[i].kind == Kind::kClip && drawn[i].clip) {
      ASSERT_EQ(drawn[i + 2].kind, Kind::kClip);
      EXPECT_FALSE(drawn[i + 2].clip.has_value());
    }
  }
}

TEST_F(DeskPanel, AMeterGoalsMarkStandsAtItsTargetUntilTheTargetIsFull) {
  Town().bvars[bHasHappinessGoal] = true;
  Town().fvars[fHappinessGoalPercent] = 40.0f;
  Town().bvars[bHasEnvironmentGoal] = true;
  Town().fvars[fEnvironmentGoalPercent] = 50.0f;
  std::vector<Item> ticks = Named(Draw(), kTick);
  // The first five ticks are the day bar's, so the goals' marks follow as items 5 and 6, happiness
  // before environment.
  ASSERT_EQ(ticks.size(), 7u);
  // A mark is placed along the span without the tip, where a bar of that share ends, so 40 percent
  // is 0.4 of kBarSpan from 442. It stands two pixels above its bar, 61 against 63, just as the
  // day's ticks do with 24 against 26.
  EXPECT_FLOAT_EQ(ticks[5].x, 442.0f + kBarSpan * 0.4f);
  EXPECT_FLOAT_EQ(ticks[5].y, 61.0f);
  EXPECT_FLOAT_EQ(ticks[6].x, 442.0f + kBarSpan * 0.5f);
  EXPECT_FLOAT_EQ(ticks[6].y, 98.0f);
  // One mark goes because its target is the full bar, the other because its goal is off, which
  // leaves only the day's five.
  Town().fvars[fHappinessGoalPercent] = 100.0f;
  Town().bvars[bHasEnvironmentGoal] = false;
  EXPECT_EQ(Named(Draw(), kTick).size(), 5u);
}

TEST_F(DeskPanel, ALowResourceBlinksEveryFlashTimeUntilItIsEnoughOrTheLevelIsOver) {
  Town().fvars[fFlashTime] = 0.5f;
  Town().fvars[fLowMoneyThreshold] = 1000.0f;
  Town().fvars[fMoney] = 500.0f;
  // Thresholds of 0 keep materials and energy credits from counting as low, so money alone blinks
  // here.
  Town().fvars[fLowMaterialsThreshold] = 0.0f;
  Town().fvars[fLowWattsThreshold] = 0.0f;
  // The steps share one clock, so their order matters. Passing 0.5 turns the flash over and keeps
  // the rest: 0.3 + 0.3 is 0.6, which switches it on and leaves 0.1; then 0.4 + 0.2 switches it
  // off, again leaving 0.1. Setting the clock to 0 instead would make the blinking slow down with
  // the frame time.
  const struct {
    float dt;
    bool flash;
    float timer;
  } steps[] = {{0.3f, false, 0.3f}, {0.3f, true, 0.1f}, {0.3f, true, 0.4f}, {0.2f, false, 0.1f}, {0.45f, true, 0.05f}};
  for (const auto& step : steps) {
    desk_->Update(step.dt);
    EXPECT_EQ(Town().bvars[bLowMoneyFlash], step.flash);
    EXPECT_NEAR(Town().fvars[fLowMoneyFlashTimer], step.timer, 1e-5f);
  }
  // Red while it is on, in the order materials, money, energy credits.
  std::vector<Item> drawn = Draw();
  const std::vector<Item> money = Named(drawn, kMoneyMeter);
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0].colour, 0xFFFF0000u);
  EXPECT_FLOAT_EQ(money[0].x, 818.0f);
  EXPECT_FLOAT_EQ(money[0].y, 15.0f);
  EXPECT_EQ(Named(drawn, kMaterialsMeter)[0].colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(Named(drawn, kCreditsMeter)[0].x, 844.0f);
  std::vector<std::u16string> order;
  for (const Item& item : drawn) {
    if (item.name == kMaterialsMeter || item.name == kMoneyMeter || item.name == kCreditsMeter) {
      order.push_back(item.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::u16string>{std::u16string(kMaterialsMeter), std::u16string(kMoneyMeter),
                                                std::u16string(kCreditsMeter)}));
  // At the threshold the warning is off and its clock back at 0.
  Town().fvars[fMoney] = 1000.0f;
  // Low means strictly below the threshold, so exactly 1000 is already enough.
  desk_->Update(0.1f);
  EXPECT_FALSE(Town().bvars[bLowMoneyFlash]);
  EXPECT_EQ(Town().fvars[fLowMoneyFlashTimer], 0.0f);
  EXPECT_EQ(Named(Draw(), kMoneyMeter)[0].colour, 0xFFFFFFFFu);
  // A finished level stops all three at once and leaves the clocks.
  Town().bvars[bLowMoneyFlash] = Town().bvars[bLowMaterialsFlash] = Town().bvars[bLowWattsFlash] = true;
  Town().fvars[fMoney] = 0.0f;
  Town().fvars[fLowMoneyFlashTimer] = 0.3f;
  Town().bvars[bLevelFinished] = true;
  // Money is low again and 0.3 + 0.4 would pass the flash time, so a clock still at 0.3 afterwards
  // shows that it neither ran nor was set back.
  desk_->Update(0.4f);
  EXPECT_FALSE(Town().bvars[bLowMoneyFlash]);
  EXPECT_FALSE(Town().bvars[bLowMaterialsFlash]);
  EXPECT_FALSE(Town().bvars[bLowWattsFlash]);
  EXPECT_FLOAT_EQ(Town().fvars[fLowMoneyFlashTimer], 0.3f);
}

TEST_F(DeskPanel, TheCountersShowTheShownAmountsCentredInTheirFields) {
  Town().fvars[fShownMoney] = 12345.9f;
  Town().fvars[fShownEnergyCredits] = 67.5f;
  Town().fvars[fShownMaterials] = 5000.0f;
  const std::vector<Item> drawn = Draw();
  // Amounts lose their fraction and are not rounded, so 12345.9 reads 12,345 and 67.5 reads 67.
  // The counters are drawn money, credits, materials, another order than that of their meters.
  EXPECT_EQ(InFont(drawn, 0), (std::vector<std::u16string>{u"$12,345", u"67", u"5,000"}));
  const Item money = TextStarting(drawn, u"$12,345");
  // 70 wide in the field from 840 to 970, 20 high in the one from 20 to 37.
  EXPECT_FLOAT_EQ(money.x, 840.0f + (130.0f - 70.0f) / 2.0f);
  EXPECT_EQ(money.colour, 0xFFFFFFFFu);
}

TEST_F(DeskPanel, OneTooltipAtMostForWhatTheMouseIsOver) {
  // The values are chosen for their edges: 150 of 100 must read 100%, 45 of 90 shows that the
  // percentage is of the maximum, and 1234.7 loses its fraction. The materials tip reads
  // fMaterials, not the shown amount of the counter.
  Town().data.parameters.Set(u"max_star_bonus", 5.0f);
  Town().ivars[iStarBonus] = 4;
  Town().fvars[fHappiness] = 150.0f;
  Town().fvars[fMaxHappiness] = 100.0f;
  Town().fvars[fEnvironment] = 45.0f;
  Town().fvars[fMaxEnvironment] = 90.0f;
  Town().fvars[fMaterials] = 5000.0f;
  Town().fvars[fDailyIncome] = 1234.7f;
  Town().fvars[fDailyEnergyCredits] = 56.0f;
  const struct {
    float x;
    float y;
    std::u16string text;
    float textX;  // for a meter's, its right edge
    float textY;
    bool rightAligned;
  } cases[] = {
      {500, 30, u"Stars 4 of 5", 450, 40, false},
      {410, 56, u"Happiness 100%", 450, 77, false},
      {783, 113, u"Environment 50%", 450, 115, false},
      {900, 100, u"Materials 5,000", 840, 115, true},
      {818, 15, u"Taxes $1,234", 800, 40, true},
      {990, 83, u"Credits 56", 830, 77, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    HoverAt(c.x, c.y);
    const std::vector<std::u16string> tips = InFont(Draw(), 12);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], c.text);
    const Item tip = TextStarting(Draw(), c.text);
    // Each character is 10 wide in the test fonts. "Taxes $1,234" has 12, so it is 120 wide and
    // starts at 680 to end at its right edge of 800.
    const float width = static_cast<float>(10 * c.text.size());
    EXPECT_FLOAT_EQ(tip.x, c.rightAligned ? c.textX - width : c.textX);
    EXPECT_FLOAT_EQ(tip.y, c.textY);
  }
  // Outside every place, and on a place's right or bottom edge, none.
  for (const auto& [x, y] : {std::pair{300.0f, 300.0f}, {784.0f, 30.0f}, {970.0f, 30.0f}, {500.0f, 40.0f}}) {
    HoverAt(x, y);
    EXPECT_TRUE(InFont(Draw(), 12).empty()) << x << "," << y;
  }
  // A meter without a maximum reads 0%.
  Town().fvars[fMaxHappiness] = 0.0f;
  HoverAt(500, 60);
  EXPECT_EQ(InFont(Draw(), 12), std::vector<std::u16string>{u"Happiness 0%"});
  // The sandbox has no day bar to tell of.
  Town().sandboxMode = true;
  HoverAt(500, 30);
  EXPECT_TRUE(InFont(Draw(), 12).empty());
}

TEST_F(DeskPanel, GoalsListTheirTextsWithTheirCountersAndWhatTheTownHasNow) {
  Town().fvars[fHappiness] = 30.0f;
  Town().fvars[fMaxHappiness] = 100.0f;
  Town().fvars[fEnvironment] = 45.0f;
  Town().fvars[fMaxEnvironment] = 90.0f;
  Town().fvars[fDailyIncome] = 320.5f;
  Town().fvars[fDailyEnergyCredits] = 56.0f;
  using G = LevelGoal;
  // An open goal puts its own numbers in and adds in brackets what the town has now, for those
  // kinds that have a current value: 320.5 of income gives "($320)". An achieved one shows its
  // counters as 0, keeps its target amount and drops the brackets.
  const struct {
    LevelGoal goal;
    std::u16string open;
    std::u16string achieved;
  } cases[] = {
      {TestGoal(G::kBuildStructure, u"Look around"), u"Look around", u"Look around"},
      {TestGoal(G::kBuildStructure, u"Build %d more", G::kUseVar1), u"Build 2 more", u"Build 0 more"},
      {TestGoal(G::kBuildStructure, u"%d to go", G::kUseVar2), u"3 to go", u"0 to go"},
      {TestGoal(G::kBuildStructure, u"%d of %d", G::kUseVar12), u"2 of 3", u"0 of 0"},
      {TestGoal(G::kBuildStructure, u"%d of %d", G::kUseVar21), u"3 of 2", u"0 of 0"},
      {TestGoal(G::kReachDailyIncome, u"Earn %s a day"), u"Earn $500 a day ($320)", u"Earn $500 a day"},
      {TestGoal(G::kReachDailyEnergyCredits, u"Make %s"), u"Make 1,000 (56)", u"Make 1,000"},
      {TestGoal(G::kRaiseHappinessLevel, u"Joy to %d%%"), u"Joy to 40% (30%)", u"Joy to 40%"},
      {TestGoal(G::kRaiseEnvironmentLevel, u"Air to %d%%"), u"Air to 15% (50%)", u"Air to 15%"},
      // A text from data is never a format: what is no placeholder stays as written.
      {TestGoal(G::kBuildStructure, u"%n%s%x%d"), u"%n%s%x%d", u"%n%s%x%d"},
      {TestGoal(G::kReachDailyIncome, u"%n%s%x%d"), u"%n$500%x%d ($320)", u"%n$500%x%d"},
  };
  for (const bool achieved : {false, true}) {
    SCOPED_TRACE(achieved);
    Town().goals.clear();
    for (const auto& c : cases) {
      Town().goals.push_back(c.goal);
      // The drawing goes by this flag alone and does not compare values itself: the environment
      // goal asks for 15% and the town has 50%, yet it is listed as open until the flag is set.
      Town().goals.back().achieved = achieved;
    }
    const std::vector<Item> drawn = Draw();
    const Item title = TextStarting(drawn, u"Goals");
    EXPECT_EQ(title.font, 6);
    EXPECT_FLOAT_EQ(title.x, 14.0f);
    EXPECT_FLOAT_EQ(title.y, 35.0f);
    std::vector<Item> lines;
    for (const Item& item : Texts(drawn)) {
      if (item.font == 11) {
        lines.push_back(item);
      }
    }
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].name, achieved ? cases[i].achieved : cases[i].open) << i;
      // One line's height (20) less 2 apart, below the title.
      EXPECT_FLOAT_EQ(lines[i].y, 35.0f + 20.0f + 18.0f * static_cast<float>(i)) << i;
      EXPECT_EQ(lines[i].Alpha(), achieved ? 128 : 255) << i;
    }
    // An achieved goal is ruled through.
    const auto rules = std::count_if(drawn.begin(), drawn.end(), [](const Item& item) { return item.kind == Kind::kLine; });
    EXPECT_EQ(rules, achieved ? static_cast<long>(std::size(cases)) : 0);
  }
  // A meter without a maximum reads 0% in its goal.
  Town().goals = {TestGoal(G::kRaiseHappinessLevel, u"Joy to %d%%")};
  Town().fvars[fMaxHappiness] = 0.0f;
  EXPECT_EQ(TextStarting(Draw(), u"Joy").name, u"Joy to 40% (0%)");
}

TEST_F(DeskPanel, TheLevelLineTheCalendarAndTheTimeOfDayStandLeftOnTheStrip) {
  SetDay(3.0f, 15.0f);
  std::vector<Item> drawn = Draw();
  const Item line = TextStarting(drawn, u"Level");
  EXPECT_EQ(line.name, u"Level 1 Day 3");
  EXPECT_EQ(line.font, 8);
  EXPECT_FLOAT_EQ(line.x, 2.0f);
  EXPECT_FLOAT_EQ(line.y, 2.0f);
  EXPECT_EQ(line.colour, 0xFF030303u);
  // The calendar's place is asked of the desk, and the day's frame and fill are measured from it,
  // so the test holds wherever the calendar lands.
  const float calendarX = desk_->CalendarX();
  const std::vector<Item> calendar = Named(drawn, u"interface\\Calendar_10.png");
  ASSERT_EQ(calendar.size(), 1u);
  EXPECT_FLOAT_EQ(calendar[0].x, calendarX);
  EXPECT_FLOAT_EQ(calendar[0].y, -7.0f);
  const std::vector<Item> frame = Named(drawn, CQuillhavenDesk::kDayFrameImage);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_FLOAT_EQ(frame[0].x, calendarX + kTestCalendarWidth);
  EXPECT_FLOAT_EQ(frame[0].y, 6.0f);
  const auto clip = ClipOf(drawn, CQuillhavenDesk::kDayFillImage);
  ASSERT_TRUE(clip.has_value());
  // The fill lies 8 right of the frame's left edge and 6 below its top, 12 against 6. Its width
  // follows the same rule as the bars: 15 of 30 is half the picture, plus one pixel.
  EXPECT_EQ(clip->left, static_cast<int>(calendarX) + kTestCalendarWidth + 8);
  EXPECT_EQ(clip->top, 12);
  EXPECT_EQ(clip->right - clip->left, kTestFillWidth / 2 + 1);
  EXPECT_EQ(clip->bottom - clip->top, kTestFillHeight);
  // At the day's start there is nothing to fill; without a length of day neither.
  SetDay(3.0f, 0.0f);
  EXPECT_TRUE(Named(Draw(), CQuillhavenDesk::kDayFillImage).empty());
  // A day of length 0 would divide by zero, so the fill has to be left out even though the time of
  // day is 5.
  Town().fvars[fTimePerDay] = 0.0f;
  SetDay(3.0f, 5.0f);
  EXPECT_TRUE(Named(Draw(), CQuillhavenDesk::kDayFillImage).empty());
  // Without the level status, no line.
  Town().bvars[bShowLevelStatus] = false;
  // TextStarting answers with "?" when no text begins with the words, so this means the line was
  // not drawn.
  EXPECT_EQ(TextStarting(Draw(), u"Level").name, u"?");
}

TEST_F(DeskPanel, TheSandboxShowsOnlyItsLineTheMetersAndTheTimeOfDay) {
  Town().sandboxMode = true;
  // Runs PreGameInit again now that the mode is set, as the fixture's own call was made before it.
  SetDays(10);
  SetDay(3.0f, 15.0f);
  // A happiness goal and a listed goal are set on purpose: in the sandbox neither the goal's mark
  // nor the goals' title and lines may appear, though the happiness bar itself does.
  Town().bvars[bHasHappinessGoal] = true;
  Town().fvars[fHappinessGoalPercent] = 40.0f;
  Town().fvars[fHappiness] = 20.0f;
  Town().fvars[fMaxHappiness] = 100.0f;
  Town().goals = {TestGoal(LevelGoal::kBuildStructure, u"Look around")};
  const std::vector<Item> drawn = Draw();
  EXPECT_TRUE(Named(drawn, kDayBar).empty());
  EXPECT_TRUE(Named(drawn, kTick).empty());
  EXPECT_TRUE(Named(drawn, u"interface\\Calendar_05.png").empty());
  EXPECT_EQ(Named(drawn, kHappinessBar).size(), 1u);
  EXPECT_TRUE(InFont(drawn, 6).empty());
  EXPECT_TRUE(InFont(drawn, 11).empty());
  EXPECT_EQ(InFont(drawn, 8), std::vector<std::u16string>{u"Free play Day 3"});
  const std::vector<Item> frame = Named(drawn, CQuillhavenDesk::kDayFrameImage);
  ASSERT_EQ(frame.size(), 1u);
  // The frame keeps its distance from the calendar's place at 172 although the calendar is not
  // drawn.
  EXPECT_FLOAT_EQ(frame[0].x, 172.0f + kTestCalendarWidth);
  EXPECT_EQ(Named(drawn, CQuillhavenDesk::kDayFillImage).size(), 1u);
}

// The strip is drawn over the desk in one order: meters, bars and their
// tips, ticks, counters, the tooltip, goals, the level line, the calendar
// and last the time of day.
TEST_F(DeskPanel, TheStripIsDrawnInItsOrder) {
  // Each optional part needs a reason to be drawn: a value for the happiness bar, a goal for the
  // list, half a day gone for the fill and the mouse on the day bar for the tooltip.
  Town().fvars[fHappiness] = 20.0f;
  Town().fvars[fMaxHappiness] = 100.0f;
  Town().goals = {TestGoal(LevelGoal::kBuildStructure, u"Look around")};
  SetDay(1.0f, 15.0f);
  HoverAt(500, 30);
  std::vector<std::u16string> order;
  for (const Item& item : Draw()) {
    std::u16string what = item.kind == Kind::kText ? FormatW(u"font %d", item.font) : item.name;
    // Clips are left out and neighbours of the same kind count once, so five ticks become one
    // entry and the three counters one "font 0". The list then holds the order of the layers and
    // not how many items each has.
    if (item.kind != Kind::kClip && (order.empty() || order.back() != what)) {
      order.push_back(what);
    }
  }
  // All bars come before all tips, so the happiness bar stands between the day bar and the day's
  // tip.
  const std::vector<std::u16string> expected = {
      std::u16string(CQuillhavenDesk::kTopImage), std::u16string(CQuillhavenDesk::kClosedDeskImage),
      std::u16string(CStructureTab::kInactiveHeader), std::u16string(kMaterialsMeter), std::u16string(kMoneyMeter),
      std::u16string(kCreditsMeter), std::u16string(kDayBar), std::u16string(kHappinessBar), std::u16string(kDayTip),
      std::u16string(kHappinessTip), std::u16string(kTick), u"font 0", u"font 12", u"font 6", u"font 11", u"font 8",
      u"interface\\Calendar_10.png", std::u16string(CQuillhavenDesk::kDayFrameImage),
      std::u16string(CQuillhavenDesk::kDayFillImage)};
  EXPECT_EQ(order, expected);
}

}  // namespace
