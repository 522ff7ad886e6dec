#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "desk/Desk.h"
#include "platform/Math.h"
#include "town/TownDesk.h"

class CQuillhaven;
class CodeRequests;
struct LevelGoal;

// The town's desk: the strip along the top, the panel along the bottom and
// the tabs over it, with the button overlays that say why a button is off;
// along the top the bars of the days left, happiness and environment, the
// meters of money, energy credits and materials with their counters and
// tooltips, the goals, the level line, the calendar and the time of day.
// The town knows it only as its ITownDesk.
//
// Declared once, implemented by concern:
//   QuillhavenDesk.cpp           pictures, tabs, the town's calls, the frame and the overlays
//   QuillhavenDeskPanel.cpp      the level's layout, hover and blinking, bars, ticks, meters, calendar
//   QuillhavenDeskPanelText.cpp  counters, tooltips, goals and the level line
class CQuillhavenDesk : public CDesk, public ITownDesk {
 public:
  static constexpr std::u16string_view kTopImage = u"interface\\Top.png";
  static constexpr std::u16string_view kClosedDeskImage = u"interface\\Bottom.png";
  static constexpr std::u16string_view kTabOverSound = u"sounds\\tab_over.wav";
  static constexpr std::int32_t kScreenHeight = 768;
  static constexpr std::int32_t kFirstHeaderX = 18;
  static constexpr std::u16string_view kBarImages[] = {u"interface\\Bar_Cyan.png", u"interface\\Bar_Yellow.png",
                                                       u"interface\\Bar_Green.png"};
  static constexpr std::u16string_view kBarTipImages[] = {
      u"interface\\Bar_Cyan_tip.png", u"interface\\Bar_Yellow_tip.png", u"interface\\Bar_Green_tip.png"};
  static constexpr std::u16string_view kMeterImages[] = {
      u"interface\\money_meter.png", u"interface\\watts_meter.png", u"interface\\materials_meter.png"};
  static constexpr std::u16string_view kDayFillImage = u"interface\\tab_bar.png";
  static constexpr std::u16string_view kDayFrameImage = u"interface\\tab_bar_frame.png";
  static constexpr std::u16string_view kTickImage = u"interface\\tick.png";
  // The calendar page of a level's days for the bonus; the sandbox shows the page of 5.
  static constexpr int kSandboxCalendarDays = 5;
  static constexpr std::size_t kTickCount = 5;

  // The bars, in the order of their pictures.
  enum Bar : std::size_t { kDayBar, kHappinessBar, kEnvironmentBar, kBarCount };
  // The meters, in the order of their pictures.
  enum Meter : std::size_t { kMoneyMeter, kCreditsMeter, kMaterialsMeter, kMeterCount };
  // What the mouse may be over, in the order the tooltips are chosen.
  enum Hover : std::size_t {
    kDayBarHover,
    kHappinessHover,
    kEnvironmentHover,
    kMaterialsHover,
    kMoneyHover,
    kCreditsHover,
    kHoverCount
  };

  // The calendar page's file for a number of days.
  static std::u16string CalendarFile(bool sandbox, std::int32_t daysForBonus);

  // What the desk asks for of its own accord: its pictures and sounds, and its tabs'.
  static void AddCodeRequests(CodeRequests& requests);

  explicit CQuillhavenDesk(CQuillhaven& town);
  ~CQuillhavenDesk() override;

  // The desk, the overlays of the open tab's disabled buttons, then the panel.
  void Render() override;
  // The tabs' hover, the headers' with their sound, what the mouse is over
  // and the low resources' blinking.
  void Update(float dt) override;
  bool HitTest(std::int16_t x, std::int16_t y) override { return CDesk::HitTest(x, y); }

  // What the town asks of its desk.
  CLotObserver* LotObserver() override;
  void SelectTab(std::int32_t tab, bool keepGroup) override { CDesk::SelectTab(tab, keepGroup); }
  void DeselectTabs() override { CDesk::DeselectTabs(); }
  void UpdateButtons() override { CDesk::UpdateButtons(); }
  void SetCalendarX(float x) override { calendarX_ = x; }
  void PreGameInit() override;
  void SaveState() override {}
  void RestoreState() override {}
  // The pictures keep their pixels and upload them again by themselves.
  void OnLostDevice() override {}
  void OnResetDevice() override {}
  std::int32_t GetPressedButton() const override { return CDesk::GetPressedButton(); }
  bool TabHeaderClick(std::int16_t x, std::int16_t y) override { return CDesk::TabHeaderClick(x, y); }
  bool ButtonPress(std::int16_t x, std::int16_t y) override { return CDesk::ButtonPress(x, y); }
  std::int32_t GetActiveTabIndex() const override { return CDesk::GetActiveTabIndex(); }
  // A tab's groups, by tab index; an index that names no tab reads no group and changes nothing.
  std::int32_t GetCurrentGroup(std::int32_t tab) const override;
  void ShowGroup(std::int32_t tab, std::int32_t group) override;
  void ShowPreviousGroup(std::int32_t tab) override;
  void ShowDefaultGroup(std::int32_t tab) override;
  // The level script's.
  CDeskTab* GetTab(std::int32_t index) const override { return CDesk::GetTab(index); }
  void EnableTabs() override { CDesk::EnableTabs(); }
  void DisableTabs() override { CDesk::DisableTabs(); }

  // The tick marks of the days for the bonus; none when the days leave nothing to divide.
  void LayoutTickMarks();
  // Loads the calendar page of the level's days.
  void UpdateCalendar();

  float CalendarX() const { return calendarX_; }
  const std::array<platform::Vector2, kTickCount>& TickPositions() const { return tickPositions_; }
  bool HasTickMarks() const { return hasTickMarks_; }
  const std::array<bool, kHoverCount>& HoverFlags() const { return hover_; }
  const C2DObject& Calendar() const { return *calendar_; }

 private:
  void RenderOverlays();
  void UpdateHoverFlags();
  void UpdateLowResourceFlash(float dt);
  void RenderMeters();
  void RenderBars();
  void RenderTickMarks();
  void RenderCounters();
  void RenderTooltip();
  void RenderGoals();
  void RenderLevelLine();
  void RenderCalendar();
  // The goal's line as the list shows it: its text, and for an open meter or
  // income goal what the town has now.
  std::u16string GoalLine(const LevelGoal& goal) const;
  // The meter in whole percent of its maximum, at most 100; 0 without a maximum.
  static std::int32_t MeterPercent(float value, float maximum);
  std::u16string DeskText(std::u16string_view key) const;

  CQuillhaven& town_;
  std::array<std::unique_ptr<C2DObject>, kBarCount> bars_;
  std::array<std::unique_ptr<C2DObject>, kBarCount> barTips_;
  std::array<std::unique_ptr<C2DObject>, kMeterCount> meters_;
  std::unique_ptr<C2DObject> calendar_;
  std::unique_ptr<C2DObject> dayFill_;
  std::unique_ptr<C2DObject> dayFrame_;
  std::unique_ptr<C2DObject> tick_;
  std::array<platform::Vector2, kTickCount> tickPositions_{};
  bool hasTickMarks_ = false;
  std::array<bool, kHoverCount> hover_{};
  float calendarX_ = 0.0f;
};
