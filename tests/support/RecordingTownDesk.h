#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "platform/Rect.h"
#include "town/LotObserver.h"
#include "town/TownDesk.h"

// A desk for town tests: it writes down, in one log, what the town asks of it
// and what its structure tab hears of the lots ("tab hears 18"). Its hit area
// is a rectangle the test sets.
class RecordingTownDesk : public ITownDesk {
 public:
  class Tab : public CLotObserver {
   public:
    explicit Tab(std::vector<std::string>& log) : log_(log) {}
    void OnLotEvent(CLotSubject*, std::int32_t event) override { log_.push_back("tab hears " + std::to_string(event)); }

   private:
    std::vector<std::string>& log_;
  };

  // The level script's hold on a tab, written down as "tab 0 ...", with the script's two sets.
  class ScriptTab : public ITownDeskTab {
   public:
    ScriptTab(std::vector<std::string>& log, std::int32_t index) : log_(log), name_("tab " + std::to_string(index)) {}
    void Enable() override { Write("enable"); }
    void Disable() override { Write("disable"); }
    void ShowGroup(std::int32_t group) override { Write("shows group " + std::to_string(group)); }
    void EnableButton(std::int32_t id) override { Write("enable button " + std::to_string(id)); }
    void EnableAllButtons() override { Write("all buttons on"); }
    void DisableAllButtons() override { Write("all buttons off"); }
    void SetButtonState(std::int32_t id, std::int32_t overlay) override {
      Write("button " + std::to_string(id) + " state " + std::to_string(overlay));
    }
    void ClearButtonStates() override { Write("states cleared"); }
    void UpdateButtons() override { Write("update buttons"); }
    std::set<std::int32_t>& ScriptEnabledButtons() override { return scriptEnabled; }
    std::set<std::int32_t>& ScriptDisabledButtons() override { return scriptDisabled; }

    std::set<std::int32_t> scriptEnabled;
    std::set<std::int32_t> scriptDisabled;

   private:
    void Write(const std::string& what) { log_.push_back(name_ + " " + what); }
    std::vector<std::string>& log_;
    std::string name_;
  };

  explicit RecordingTownDesk(std::vector<std::string>& log)
      : scriptTabs{{{log, 0}, {log, 1}, {log, 2}}}, log_(log), tab_(log) {
    log_.push_back("made");
  }
  ~RecordingTownDesk() override { log_.push_back("deleted"); }

  CLotObserver* LotObserver() override {
    log_.push_back("observer");
    return &tab_;
  }
  void SelectTab(std::int32_t tab, bool keepGroup) override {
    log_.push_back("select tab " + std::to_string(tab) + (keepGroup ? " keeping" : ""));
    activeTab = tab;
  }
  void DeselectTabs() override {
    log_.push_back("deselect tabs");
    activeTab = -1;
  }
  void UpdateButtons() override { log_.push_back("update buttons"); }
  bool HitTest(std::int16_t x, std::int16_t y) override { return platform::Contains(hitRect, x, y); }
  void SetCalendarX(float x) override { log_.push_back("calendar " + std::to_string(static_cast<int>(x))); }
  void PreGameInit() override { log_.push_back("pre-game"); }
  void SaveState() override { log_.push_back("save state"); }
  void RestoreState() override { log_.push_back("restore state"); }
  void OnLostDevice() override { log_.push_back("lost device"); }
  void OnResetDevice() override { log_.push_back("reset device"); }
  std::int32_t GetPressedButton() const override { return pressedButton; }
  // A header click in headerRect makes headerTab active; a button click in
  // buttonRect presses buttonToPress and runs its command.
  bool TabHeaderClick(std::int16_t x, std::int16_t y) override {
    if (!platform::Contains(headerRect, x, y)) {
      return false;
    }
    log_.push_back("header click");
    activeTab = headerTab;
    return true;
  }
  bool ButtonPress(std::int16_t x, std::int16_t y) override {
    if (!platform::Contains(buttonRect, x, y)) {
      return false;
    }
    log_.push_back("button press " + std::to_string(buttonToPress));
    pressedButton = buttonToPress;
    if (command) {
      command();
    }
    return true;
  }
  std::int32_t GetActiveTabIndex() const override { return activeTab; }
  std::int32_t GetCurrentGroup(std::int32_t tab) const override { return tab == activeTab ? currentGroup : -1; }
  void ShowGroup(std::int32_t tab, std::int32_t group) override {
    log_.push_back("tab " + std::to_string(tab) + " shows group " + std::to_string(group));
  }
  void ShowPreviousGroup(std::int32_t tab) override {
    log_.push_back("tab " + std::to_string(tab) + " shows previous group");
  }
  void ShowDefaultGroup(std::int32_t tab) override {
    log_.push_back("tab " + std::to_string(tab) + " shows default group");
  }
  void Update(float) override { ++updates; }
  void Render() override { log_.push_back("render"); }
  ITownDeskTab* GetTab(std::int32_t index) const override {
    return index >= 0 && index < 3 ? &scriptTabs[static_cast<std::size_t>(index)] : nullptr;
  }
  void EnableTabs() override { log_.push_back("enable tabs"); }
  void DisableTabs() override { log_.push_back("disable tabs"); }

  platform::Rect hitRect{};
  platform::Rect headerRect{};
  platform::Rect buttonRect{};
  std::int32_t pressedButton = -1;
  std::int32_t buttonToPress = -1;
  std::int32_t headerTab = -1;
  std::int32_t activeTab = -1;
  std::int32_t currentGroup = -1;
  // What the pressed button runs, as a desk command would.
  std::function<void()> command;
  int updates = 0;
  // The three tabs as the level script holds them.
  mutable std::array<ScriptTab, 3> scriptTabs;

 private:
  std::vector<std::string>& log_;
  Tab tab_;
};

// Every town made while it lives gets a recording desk writing into its log;
// the last desk made is at hand. The creator that was there comes back after.
class ScopedRecordingDesk {
 public:
  ScopedRecordingDesk() {
    Current() = this;
    previous_ = SetTownDeskCreator(&Make);
  }
  ~ScopedRecordingDesk() {
    SetTownDeskCreator(previous_);
    Current() = nullptr;
  }
  ScopedRecordingDesk(const ScopedRecordingDesk&) = delete;
  ScopedRecordingDesk& operator=(const ScopedRecordingDesk&) = delete;

  std::vector<std::string> log;
  RecordingTownDesk* desk = nullptr;

 private:
  static ScopedRecordingDesk*& Current() {
    static ScopedRecordingDesk* current = nullptr;
    return current;
  }
  static std::unique_ptr<ITownDesk> Make(CQuillhaven&) {
    auto made = std::make_unique<RecordingTownDesk>(Current()->log);
    Current()->desk = made.get();
    return made;
  }

  TownDeskCreator previous_ = nullptr;
};
