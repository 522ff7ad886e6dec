#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/script/LongState.h"
#include "engine/script/VariableStore.h"
#include "tests/desk/TabsFixture.h"
#include "tests/support/StoreDump.h"
#include "town/GameEvents.h"

namespace {

class DeskSaveTest : public TownTabsTest {
 protected:
  CVariableStore& Store() { return *gVariableStore; }
  // The list of the key, joined from its pieces when it has any.
  std::u16string StateOf(std::u16string_view key) {
    std::u16string value;
    GetLongState(Store(), key, value);
    return value;
  }
  // A desk as a resumed level builds it, then its saved state read back.
  std::unique_ptr<CQuillhavenDesk> Resumed() {
    auto desk = std::make_unique<CQuillhavenDesk>(town_);
    desk->RestoreState();
    return desk;
  }
  // Every button's enabled flag and overlay (which reads 0 where it has none), as the tab holds them.
  static std::string Buttons(const CDeskTab& tab) {
    std::string text;
    for (const auto& [id, on] : tab.EnabledStates()) {
      const auto overlay = tab.OverlayStates().find(id);
      text += std::to_string(id) + (on ? "+" : "-") +
              std::to_string(overlay != tab.OverlayStates().end() ? overlay->second : 0) + " ";
    }
    return text;
  }
  // The chunk lists of a tab's ids, each enabled with overlay 0.
  static std::u16string Pairs(const std::vector<std::int32_t>& ids, int second) {
    std::u16string text;
    for (const std::int32_t id : ids) {
      text += FormatW(u"%d:%d:", id + 2, second);
    }
    return text + u"-1";
  }
};

// The district tab's 26 buttons make one chunk; a fresh tab's flags read 2
// (enabled) and its overlays 0 + 2; empty script lists count 0 + 2.
TEST_F(DeskSaveTest, ATabOf26ButtonsWritesOneChunk) {
  desk_->SaveState();
  std::vector<std::int32_t> ids{0};
  for (std::int32_t id = 78; id <= 102; ++id) {
    ids.push_back(id);
  }
  EXPECT_EQ(Store().GetTag(u"0_g_desk_active_tab_index"), 0xFFFF);
  EXPECT_EQ(Store().GetTag(u"g_tab_num_buttons_0_2"), 26);
  EXPECT_EQ(StateOf(u"g_tab_button_state_0_2_0"), Pairs(ids, 2));
  EXPECT_EQ(StateOf(u"g_tab_button_overlay_0_2_0"), Pairs(ids, 2));
  EXPECT_FALSE(Store().HasState(u"g_tab_button_state_0_2_1"));
  EXPECT_EQ(StateOf(u"g_tab_script_enabled_buttons_0_2"), u"2:-1");
  EXPECT_EQ(StateOf(u"g_tab_script_disabled_buttons_0_2"), u"2:-1");
  // Inactive, selectable, no hover or press, group 29, previous -1, all allowed.
  EXPECT_EQ(StateOf(u"g_tab_state_0_2"), u"1:2:1:1:31:1:2:-1");
  EXPECT_EQ(StateOf(u"g_structure_tab_0"), u"1:1:1:1:1:1:-1");
}

// The script may disable another tab's buttons on a tab: they are counted and
// saved with overlay 0. 18 own buttons and 32 such make exactly one full chunk.
TEST_F(DeskSaveTest, ATabOf50ButtonsWritesOneFullChunkAndNoRest) {
  std::vector<std::int32_t> ids{0};
  for (std::int32_t id = 20; id <= 51; ++id) {
    green_->DisableButton(id);
    ids.push_back(id);
  }
  for (std::int32_t id = 103; id <= 119; ++id) {
    ids.push_back(id);
  }
  green_->scriptDisabled = {20, 51};
  desk_->SaveState();
  EXPECT_EQ(Store().GetTag(u"g_tab_num_buttons_0_1"), 50);
  std::u16string states;
  for (const std::int32_t id : ids) {
    states += FormatW(u"%d:%d:", id + 2, id >= 20 && id <= 51 ? 1 : 2);
  }
  EXPECT_EQ(StateOf(u"g_tab_button_state_0_1_0"), states + u"-1");
  EXPECT_EQ(StateOf(u"g_tab_button_overlay_0_1_0"), Pairs(ids, 2));
  EXPECT_FALSE(Store().HasState(u"g_tab_button_state_0_1_1"));
  EXPECT_FALSE(Store().HasState(u"g_tab_button_overlay_0_1_1"));
  EXPECT_EQ(StateOf(u"g_tab_script_disabled_buttons_0_1"), u"4:22:53:-1");

  const auto resumed = Resumed();
  EXPECT_EQ(Buttons(*resumed->GetTab(kGreenGuideTab)), Buttons(*green_));
  EXPECT_EQ(resumed->GetTab(kGreenGuideTab)->scriptDisabled, green_->scriptDisabled);
}

TEST_F(DeskSaveTest, EveryTabComesBackAsItWasSaved) {
  // The structure tab on a lot being built.
  town_.SelectLot(nullptr, kEmptyHome);
  stage_.SceneLot(kEmptyHome)->StartConstruction(7);
  // The green guide in a category, its script limits set.
  desk_->SelectTab(kGreenGuideTab, false);
  ASSERT_TRUE(Press(kResearchCommercialButton));
  green_->scriptEnabled = {112, 0};
  green_->DisableAllButtons();
  green_->SetButtonState(113, kOverlayLocked);
  green_->Disable();
  // The district tab open on its grids with the happiness grid on.
  town_.smartGridUnlocked.fill(true);
  desk_->SelectTab(kDistrictTab, false);
  ASSERT_TRUE(Press(81));
  ASSERT_TRUE(Press(96));
  ASSERT_TRUE(town_.bvars[bHappinessSmartGrid]);
  district_->scriptDisabled = {95};
  district_->UpdateButtons();
  const std::string structureButtons = Buttons(*desk_->GetTab(kStructureTab));
  const std::string greenButtons = Buttons(*green_);
  const std::string districtButtons = Buttons(*district_);

  const std::string tagsBefore = DumpTags(Store());
  const std::string statesBefore = DumpStates(Store());
  desk_->SaveState();
  const auto resumed = Resumed();
  // Every key the restore read is gone.
  EXPECT_EQ(DumpTags(Store()), tagsBefore);
  EXPECT_EQ(DumpStates(Store()), statesBefore);

  EXPECT_EQ(resumed->GetActiveTabIndex(), kDistrictTab);
  auto* district = dynamic_cast<CDistrictTab*>(resumed->GetTab(kDistrictTab));
  EXPECT_TRUE(district->IsActive());
  EXPECT_EQ(district->CurrentGroup(), kDistrictSmartGridGroup);
  EXPECT_EQ(district->PreviousGroup(), kDistrictGroup);
  EXPECT_EQ(Buttons(*district), districtButtons);
  EXPECT_EQ(district->scriptDisabled, district_->scriptDisabled);
  EXPECT_EQ(district->ButtonSprite(96)->name, CDistrictTab::SmartGridImage(96, true));

  CDeskTab* green = resumed->GetTab(kGreenGuideTab);
  EXPECT_FALSE(green->IsActive());
  EXPECT_FALSE(green->IsEnabled());
  EXPECT_FALSE(green->AllButtonsAllowed());
  EXPECT_EQ(green->CurrentGroup(), kResearchCommercialGroup);
  EXPECT_EQ(green->scriptEnabled, green_->scriptEnabled);
  EXPECT_EQ(Buttons(*green), greenButtons);

  auto* structure = dynamic_cast<CStructureTab*>(resumed->GetTab(kStructureTab));
  EXPECT_EQ(structure->StatusFlags(), dynamic_cast<CStructureTab*>(desk_->GetTab(kStructureTab))->StatusFlags());
  EXPECT_TRUE(structure->StatusFlags()[CStructureTab::kUnderConstruction]);
  EXPECT_EQ(Buttons(*structure), structureButtons);
}

// Twenty locked buttons in the structure tab's first chunk pass the 255
// characters of a state: the list is kept in pieces and read back whole.
TEST_F(DeskSaveTest, ALongListIsKeptInPiecesAndNoneIsLeftStale) {
  CDeskTab& structure = *desk_->GetTab(kStructureTab);
  for (std::int32_t id = 10; id < 30; ++id) {
    structure.DisableButton(id);
    structure.SetButtonState(id, kOverlayLocked);
  }
  desk_->SaveState();
  for (const auto& state : Store().GetStates()) {
    EXPECT_LE(state.value.size(), 255u) << ToUtf8(state.name);
  }
  EXPECT_TRUE(Store().HasState(u"g_tab_button_overlay_0_0_0_more1"));
  EXPECT_FALSE(Store().HasState(u"g_tab_button_state_0_0_0_more1"));
  const std::string saved = Buttons(structure);
  {
    const auto resumed = Resumed();
    EXPECT_EQ(Buttons(*resumed->GetTab(kStructureTab)), saved);
  }
  EXPECT_FALSE(Store().HasState(u"g_tab_button_overlay_0_0_0_more1"));

  // A later, shorter save leaves no piece of the longer one.
  desk_->SaveState();
  for (std::int32_t id = 10; id < 30; ++id) {
    structure.EnableButton(id);
    structure.SetButtonState(id, kOverlayNone);
  }
  desk_->SaveState();
  EXPECT_FALSE(Store().HasState(u"g_tab_button_overlay_0_0_0_more1"));
  const auto resumed = Resumed();
  EXPECT_EQ(Buttons(*resumed->GetTab(kStructureTab)), Buttons(structure));
}

TEST_F(DeskSaveTest, TheSandboxSavesUnderItsLevel) {
  town_.sandboxMode = true;
  town_.sandboxLevel = 3;
  desk_->SelectTab(kGreenGuideTab, false);
  desk_->SaveState();
  EXPECT_EQ(Store().GetTag(u"3_g_desk_active_tab_index"), 1);
  EXPECT_TRUE(Store().HasState(u"g_tab_state_3_1"));
  EXPECT_TRUE(Store().HasState(u"g_structure_tab_3"));
  EXPECT_FALSE(Store().HasState(u"g_tab_state_0_1"));
  EXPECT_EQ(Resumed()->GetActiveTabIndex(), kGreenGuideTab);
}

// Damaged keys: what the restore can read, it takes; the rest leaves the desk as built.
TEST_F(DeskSaveTest, DamagedKeysLeaveTheDeskAsBuilt) {
  const struct {
    const char* name;
    std::function<void(CVariableStore&)> damage;
    std::function<void(CQuillhavenDesk&)> check;
  } cases[] = {
      {"no record of the active tab",
       [](CVariableStore& store) { store.RemoveState(u"g_tab_state_0_2"); },
       [](CQuillhavenDesk& desk) {
         EXPECT_FALSE(desk.GetTab(kDistrictTab)->IsActive());
         EXPECT_TRUE(desk.GetTab(kDistrictTab)->IsEnabled());
         EXPECT_EQ(desk.GetTab(kDistrictTab)->CurrentGroup(), kDistrictGroup);
         EXPECT_EQ(desk.GetActiveTabIndex(), -1);
         EXPECT_EQ(desk.ActiveTab(), nullptr);
       }},
      {"a record cut short",
       [](CVariableStore& store) { store.SetState(u"g_tab_state_0_2", u"2:1:1:1:-1"); },
       [](CQuillhavenDesk& desk) {
         EXPECT_FALSE(desk.GetTab(kDistrictTab)->IsActive());
         EXPECT_TRUE(desk.GetTab(kDistrictTab)->IsEnabled());
       }},
      {"a group the tab does not have",
       [](CVariableStore& store) { store.SetState(u"g_tab_state_0_2", u"2:2:1:1:5:39:2:-1"); },
       [](CQuillhavenDesk& desk) {
         EXPECT_EQ(desk.GetActiveTabIndex(), kDistrictTab);
         EXPECT_EQ(desk.GetTab(kDistrictTab)->CurrentGroup(), kDistrictGroup);
         EXPECT_EQ(desk.GetTab(kDistrictTab)->PreviousGroup(), kDistrictGroup);
       }},
      {"pairs short, or naming no button",
       [](CVariableStore& store) {
         store.SetState(u"g_tab_button_state_0_2_0", u"2:1:500:1:-7:1:81:1:82:-1");
         store.SetState(u"g_tab_button_overlay_0_2_0", u"2:10:123:10:83:");
       },
       [](CQuillhavenDesk& desk) {
         CDeskTab& tab = *desk.GetTab(kDistrictTab);
         EXPECT_FALSE(tab.IsButtonEnabled(0));
         EXPECT_FALSE(tab.IsButtonEnabled(79));
         EXPECT_TRUE(tab.IsButtonEnabled(80));
         EXPECT_EQ(tab.ButtonState(0), kOverlayLocked);
         EXPECT_EQ(tab.ButtonState(81), kOverlayNone);
         EXPECT_FALSE(tab.EnabledStates().contains(498));
         EXPECT_FALSE(tab.OverlayStates().contains(121));
       }},
      {"a script list counting more than it holds",
       [](CVariableStore& store) { store.SetState(u"g_tab_script_enabled_buttons_0_2", u"9:82:-1"); },
       [](CQuillhavenDesk& desk) {
         EXPECT_EQ(desk.GetTab(kDistrictTab)->scriptEnabled, (std::set<std::int32_t>{80}));
       }},
      // Each number is the lowest an int holds, so taking the 2 off it must not wrap.
      {"ids, overlays and counts at the bottom of the int range",
       [](CVariableStore& store) {
         store.SetState(u"g_tab_button_state_0_2_0", u"-2147483648:2:82:2:-1");
         store.SetState(u"g_tab_button_overlay_0_2_0", u"-2147483648:3:82:-2147483648:-1");
         store.SetState(u"g_tab_script_enabled_buttons_0_2", u"-2147483648:82:-1");
         store.SetState(u"g_tab_script_disabled_buttons_0_2", u"4:-2147483648:83:-1");
       },
       [](CQuillhavenDesk& desk) {
         CDeskTab& tab = *desk.GetTab(kDistrictTab);
         EXPECT_TRUE(tab.IsButtonEnabled(80));
         EXPECT_EQ(tab.ButtonState(80), std::numeric_limits<std::int32_t>::min());
         EXPECT_TRUE(tab.scriptEnabled.empty());
         EXPECT_EQ(tab.scriptDisabled, (std::set<std::int32_t>{81}));
       }},
      {"a tab index outside the desk",
       [](CVariableStore& store) {
         store.SetTag(u"0_g_desk_active_tab_index", 7);
         store.SetTag(u"0_g_desk_last_mouse_over_tab", 3);
         store.SetState(u"g_tab_state_0_2", u"1:2:1:1:31:1:2:-1");
       },
       [](CQuillhavenDesk& desk) {
         EXPECT_EQ(desk.GetActiveTabIndex(), -1);
         EXPECT_EQ(desk.HoveredHeader(), -1);
       }},
  };
  desk_->SelectTab(kDistrictTab, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desk_->SaveState();
    c.damage(Store());
    const auto resumed = Resumed();
    c.check(*resumed);
    EXPECT_FALSE(Store().HasState(u"g_tab_state_0_2"));
    EXPECT_EQ(Store().GetTag(u"g_tab_num_buttons_0_2"), kAbsentTag);
  }
}

}  // namespace
