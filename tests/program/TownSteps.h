#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "desk/DeskTab.h"
#include "desk/QuillhavenDesk.h"
#include "desk/StructureTab.h"
#include "engine/app/Singletons.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ButtonBox.h"
#include "platform/Renderer.h"
#include "town/DeskIds.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// What the scenarios read of the running game to find where a player clicks
// in a district and its desk, and which box is up.
namespace town_steps {

inline bool InScene(std::u16string_view path) {
  return gCurrentScene != nullptr && EqualsNoCase(gCurrentScene->SceneName(), path);
}

inline CQuillhaven& Town() { return dynamic_cast<CQuillhaven&>(*gPuzzle); }

// Where the district's lot of that id stands.
inline platform::Point LotCentre(std::int32_t id) {
  const CLot* lot = Town().lotsById.at(id);
  return {static_cast<int>(lot->position.x), static_cast<int>(lot->position.y)};
}

// A point that a click on reaches the lot: on its picture and off the desk,
// nearest its centre; a failure when the desk covers all of it.
platform::Point LotClickPoint(std::int32_t id);

// The structure tab of the town's desk.
inline CStructureTab& StructureTab() {
  auto& desk = dynamic_cast<CQuillhavenDesk&>(*Town().desk);
  return dynamic_cast<CStructureTab&>(*desk.GetTab(kStructureTab));
}

// The desk's open tab; the structure tab while none is open.
inline CDeskTab& OpenTab() {
  auto& desk = dynamic_cast<CQuillhavenDesk&>(*Town().desk);
  return desk.ActiveTab() != nullptr ? *desk.ActiveTab() : StructureTab();
}

// The ids of the open tab's shown row, in order.
inline std::vector<std::int32_t> ShownRow() {
  std::vector<std::int32_t> ids;
  for (const DeskRowButton& button : OpenTab().ShownRow()) {
    ids.push_back(button.id);
  }
  return ids;
}

inline bool RowIs(const std::vector<std::int32_t>& ids) { return ShownRow() == ids; }

// The middle of the shown row's button of that id; a failure when the row lacks it.
platform::Point DeskButton(std::int32_t id);

// The level script waits on a press of that button alone.
bool ScriptWaitsOnButton(std::int32_t id);

inline CButtonBox* CurrentBox() { return gPopupManager != nullptr ? gPopupManager->CurrentBox() : nullptr; }

// The box of that type is up, whatever its board looks like.
inline bool BoxIsUp(std::int16_t type) {
  const CButtonBox* box = CurrentBox();
  return box != nullptr && box->Type() == type && box->IsUp();
}

inline platform::Point Centre(const platform::Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The middle of the current box's button of that index.
inline platform::Point BoxButton(int index) { return Centre(CurrentBox()->GetButton(index).rect); }

template <typename Box>
Box& CurrentBoxAs() {
  return dynamic_cast<Box&>(*CurrentBox());
}

}  // namespace town_steps
