// The town desk's saved state: which tab is open, and each tab's record, its
// buttons' enabled and overlay flags in chunks of 50, and the level script's
// lists of the tab; read back once and removed as read.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "desk/DeskSave.h"
#include "desk/QuillhavenDesk.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"
#include "town/Quillhaven.h"

namespace {

constexpr std::size_t kChunkButtons = 50;

// One walk of the tab record's fields, for writing and for reading.
template <typename Visitor>
void VisitRecord(DeskTabRecord& record, Visitor& visitor) {
  visitor.Bool(record.active);
  visitor.Bool(record.selectable);
  visitor.IntOrNone(record.hoveredButton);
  visitor.IntOrNone(record.pressedButton);
  visitor.IntOrNone(record.currentGroup);
  visitor.IntOrNone(record.previousGroup);
  visitor.Bool(record.allAllowed);
}

struct TabRecordWriter {
  StateListWriter list;
  void Bool(bool value) { list.Bool(value); }
  void IntOrNone(std::int32_t value) { list.IntOrNone(value); }
};

struct TabRecordReader {
  StateListReader list;
  void Bool(bool& value) { value = list.Bool(); }
  void IntOrNone(std::int32_t& value) { value = list.IntOrNone(); }
};

bool IsButtonId(std::int32_t id) { return id >= 0 && id < kButtonCount; }

std::u16string RecordKey(std::int32_t prefix, std::int32_t tab) {
  return FormatW(u"g_tab_state_%d_%d", prefix, tab);
}
std::u16string CountKey(std::int32_t prefix, std::int32_t tab) {
  return FormatW(u"g_tab_num_buttons_%d_%d", prefix, tab);
}
std::u16string StateChunkKey(std::int32_t prefix, std::int32_t tab, std::size_t chunk) {
  return FormatW(u"g_tab_button_state_%d_%d_%d", prefix, tab, static_cast<std::int32_t>(chunk));
}
std::u16string OverlayChunkKey(std::int32_t prefix, std::int32_t tab, std::size_t chunk) {
  return FormatW(u"g_tab_button_overlay_%d_%d_%d", prefix, tab, static_cast<std::int32_t>(chunk));
}
std::u16string ScriptEnabledKey(std::int32_t prefix, std::int32_t tab) {
  return FormatW(u"g_tab_script_enabled_buttons_%d_%d", prefix, tab);
}
std::u16string ScriptDisabledKey(std::int32_t prefix, std::int32_t tab) {
  return FormatW(u"g_tab_script_disabled_buttons_%d_%d", prefix, tab);
}

// Their number + 2, then each id + 2, as the town keeps its sets of ids.
std::u16string ScriptList(const std::set<std::int32_t>& ids) {
  StateListWriter list;
  list.IdSet(ids);
  return list.Finish();
}

// The ids the list holds, at most as many as it counts.
void ReadScriptList(std::u16string_view text, std::set<std::int32_t>& ids) {
  StateListReader list(text);
  const std::int32_t count = list.IntOrNone();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t id = list.IntOrNone();
    if (!list.Ok()) {
      break;
    }
    if (IsButtonId(id)) {
      ids.insert(id);
    }
  }
}

// The (id, value) pairs of a chunk, at most `count`, each value as `readValue`
// takes it from the list; a pair that has run out of items, or names no
// button, is left out.
template <typename ReadValue>
auto ReadPairs(std::u16string_view text, std::size_t count, ReadValue readValue) {
  std::vector<std::pair<std::int32_t, decltype(readValue(std::declval<StateListReader&>()))>> pairs;
  StateListReader list(text);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t id = list.IntOrNone();
    const auto value = readValue(list);
    if (!list.Ok()) {
      break;
    }
    if (IsButtonId(id)) {
      pairs.emplace_back(id, value);
    }
  }
  return pairs;
}

}  // namespace

void CQuillhavenDesk::SaveState() {
  DebugLog(u"CQuillhavenDesk::SaveState");
  if (gVariableStore == nullptr) {
    return;
  }
  const std::int32_t prefix = desk_save::Prefix(town_);
  gVariableStore->SetTag(FormatW(u"%d_g_desk_active_tab_index", prefix),
                         static_cast<std::uint16_t>(GetActiveTabIndex()));
  gVariableStore->SetTag(FormatW(u"%d_g_desk_last_mouse_over_tab", prefix), static_cast<std::uint16_t>(HoveredHeader()));
  for (std::int32_t tab = 0; tab < TabCount(); ++tab) {
    SaveCDeskTabState(tab);
    GetTab(tab)->SaveState();
  }
}

void CQuillhavenDesk::SaveCDeskTabState(std::int32_t index) {
  DebugLog(u"CQuillhavenDesk::SaveCDeskTabState: %d", index);
  CDeskTab* tab = GetTab(index);
  if (tab == nullptr || gVariableStore == nullptr) {
    return;
  }
  CVariableStore& store = *gVariableStore;
  const std::int32_t prefix = desk_save::Prefix(town_);
  TabRecordWriter record;
  DeskTabRecord fields = tab->Record();
  VisitRecord(fields, record);
  desk_save::PutList(store, RecordKey(prefix, index), record.list.Finish());

  // Both lists of a chunk come from one walk of the enabled flags, each id
  // with its overlay (0 when it has none: a button only the script named).
  const std::map<std::int32_t, bool>& enabled = tab->EnabledStates();
  const std::map<std::int32_t, std::int32_t>& overlays = tab->OverlayStates();
  store.SetTag(CountKey(prefix, index), static_cast<std::uint16_t>(enabled.size()));
  StateListWriter states;
  StateListWriter overlayList;
  std::size_t inChunk = 0;
  std::size_t chunk = 0;
  for (const auto& [id, on] : enabled) {
    const auto overlay = overlays.find(id);
    states.IntOrNone(id);
    states.Bool(on);
    overlayList.IntOrNone(id);
    overlayList.IntOrNone(overlay != overlays.end() ? overlay->second : kOverlayNone);
    if (++inChunk == kChunkButtons) {
      desk_save::PutList(store, StateChunkKey(prefix, index, chunk), states.Finish());
      desk_save::PutList(store, OverlayChunkKey(prefix, index, chunk), overlayList.Finish());
      inChunk = 0;
      ++chunk;
    }
  }
  if (inChunk > 0) {
    desk_save::PutList(store, StateChunkKey(prefix, index, chunk), states.Finish());
    desk_save::PutList(store, OverlayChunkKey(prefix, index, chunk), overlayList.Finish());
  }
  desk_save::PutList(store, ScriptEnabledKey(prefix, index), ScriptList(tab->scriptEnabled));
  desk_save::PutList(store, ScriptDisabledKey(prefix, index), ScriptList(tab->scriptDisabled));
}

void CQuillhavenDesk::RestoreState() {
  DebugLog(u"CQuillhavenDesk::RestoreState");
  if (gVariableStore == nullptr) {
    return;
  }
  const std::int32_t prefix = desk_save::Prefix(town_);
  const auto tabIndex = [this](std::int32_t index) { return index >= -1 && index < TabCount() ? index : -1; };
  const std::int32_t active = desk_save::TakeTag(*gVariableStore, FormatW(u"%d_g_desk_active_tab_index", prefix));
  const std::int32_t hovered = desk_save::TakeTag(*gVariableStore, FormatW(u"%d_g_desk_last_mouse_over_tab", prefix));
  RestoreTabIndices(tabIndex(active), tabIndex(hovered));
  for (std::int32_t tab = 0; tab < TabCount(); ++tab) {
    RestoreCDeskTabState(tab);
    GetTab(tab)->RestoreState();
  }
  // An index that no tab's record selected (a damaged save) leaves the desk closed.
  if (ActiveTab() == nullptr) {
    RestoreTabIndices(-1, HoveredHeader());
  }
}

void CQuillhavenDesk::RestoreCDeskTabState(std::int32_t index) {
  DebugLog(u"CQuillhavenDesk::RestoreCDeskTabState: %d", index);
  CDeskTab* tab = GetTab(index);
  if (tab == nullptr || gVariableStore == nullptr) {
    return;
  }
  CVariableStore& store = *gVariableStore;
  const std::int32_t prefix = desk_save::Prefix(town_);
  std::u16string text;
  bool active = false;
  if (desk_save::TakeList(store, RecordKey(prefix, index), text)) {
    TabRecordReader record{StateListReader(text)};
    DeskTabRecord fields;
    VisitRecord(fields, record);
    // A record cut short leaves the tab as it was built.
    if (record.list.Ok()) {
      // A group the tab does not have shows its first group instead.
      const auto group = [tab](std::int32_t id) {
        return id == kNoGroup || tab->HasGroup(id) ? id : tab->DefaultGroup();
      };
      fields.currentGroup = group(fields.currentGroup);
      fields.previousGroup = group(fields.previousGroup);
      tab->RestoreRecord(fields);
      active = fields.active;
    } else {
      DebugLog(u"desk tab %d: its saved record is cut short; the tab stays as it is", index);
    }
  }

  const std::int32_t count = desk_save::TakeTag(store, CountKey(prefix, index));
  if (count > 0) {
    const auto buttons = static_cast<std::size_t>(count);
    for (std::size_t chunk = 0; chunk * kChunkButtons < buttons; ++chunk) {
      const std::size_t pairs = std::min(kChunkButtons, buttons - chunk * kChunkButtons);
      if (desk_save::TakeList(store, StateChunkKey(prefix, index, chunk), text)) {
        for (const auto& [id, on] : ReadPairs(text, pairs, [](StateListReader& list) { return list.Bool(); })) {
          on ? tab->EnableButton(id) : tab->DisableButton(id);
        }
      }
      if (desk_save::TakeList(store, OverlayChunkKey(prefix, index, chunk), text)) {
        for (const auto& [id, overlay] :
             ReadPairs(text, pairs, [](StateListReader& list) { return list.IntOrNone(); })) {
          tab->SetButtonState(id, overlay);
        }
      }
    }
  }
  if (desk_save::TakeList(store, ScriptEnabledKey(prefix, index), text)) {
    ReadScriptList(text, tab->scriptEnabled);
  }
  if (desk_save::TakeList(store, ScriptDisabledKey(prefix, index), text)) {
    ReadScriptList(text, tab->scriptDisabled);
  }
  // The tab opens on its saved group, and its buttons are reckoned anew.
  if (active) {
    SelectTab(index, true);
  }
}
