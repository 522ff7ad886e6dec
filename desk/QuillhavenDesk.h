#pragma once

#include <cstdint>
#include <string_view>

#include "desk/Desk.h"
#include "town/TownDesk.h"

class CQuillhaven;
class CodeRequests;

// The town's desk: the strip along the top, the panel along the bottom and
// the tabs over it, with the button overlays that say why a button is off.
// The town knows it only as its ITownDesk.
class CQuillhavenDesk : public CDesk, public ITownDesk {
 public:
  static constexpr std::u16string_view kTopImage = u"interface\\Top.png";
  static constexpr std::u16string_view kClosedDeskImage = u"interface\\Bottom.png";
  static constexpr std::u16string_view kTabOverSound = u"sounds\\tab_over.wav";
  static constexpr std::int32_t kScreenHeight = 768;
  static constexpr std::int32_t kFirstHeaderX = 18;

  // What the desk asks for of its own accord: its pictures and sounds, and its tabs'.
  static void AddCodeRequests(CodeRequests& requests);

  explicit CQuillhavenDesk(CQuillhaven& town);
  ~CQuillhavenDesk() override;

  // The desk, then the overlays of the open tab's disabled buttons.
  void Render() override;
  // The tabs' hover, then the headers' with their sound.
  void Update(float dt) override;
  bool HitTest(std::int16_t x, std::int16_t y) override { return CDesk::HitTest(x, y); }

  // What the town asks of its desk.
  CLotObserver* LotObserver() override;
  void SelectTab(std::int32_t tab, bool keepGroup) override { CDesk::SelectTab(tab, keepGroup); }
  void DeselectTabs() override { CDesk::DeselectTabs(); }
  void UpdateButtons() override { CDesk::UpdateButtons(); }
  void SetCalendarX(float x) override { calendarX_ = x; }
  void PreGameInit() override;
  // The active tab, each tab's record, buttons and script lists (DeskSave.cpp).
  void SaveState() override;
  void RestoreState() override;
  void SaveCDeskTabState(std::int32_t tab);
  void RestoreCDeskTabState(std::int32_t tab);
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

  float CalendarX() const { return calendarX_; }

 private:
  void RenderOverlays();

  CQuillhaven& town_;
  float calendarX_ = 0.0f;
};
