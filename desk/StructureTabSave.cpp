// The structure tab's own part of the desk's saved state: the selected lot's status flags.
#include <array>
#include <string>

#include "desk/DeskSave.h"
#include "desk/StructureTab.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"

namespace {

std::u16string StatusKey(std::int32_t prefix) { return FormatW(u"g_structure_tab_%d", prefix); }

}  // namespace

void CStructureTab::SaveState() {
  DebugLog(u"CStructureTab::SaveState");
  if (gVariableStore == nullptr) {
    return;
  }
  StateListWriter list;
  for (const bool flag : status_) {
    list.Bool(flag);
  }
  desk_save::PutList(*gVariableStore, StatusKey(desk_save::Prefix(town_)), list.Finish());
}

void CStructureTab::RestoreState() {
  DebugLog(u"CStructureTab::RestoreState");
  std::u16string text;
  if (gVariableStore == nullptr || !desk_save::TakeList(*gVariableStore, StatusKey(desk_save::Prefix(town_)), text)) {
    return;
  }
  StateListReader list(text);
  std::array<bool, kStatusCount> status{};
  for (bool& flag : status) {
    flag = list.Bool();
  }
  // Flags cut short leave the tab's own as they are.
  if (list.Ok()) {
    status_ = status;
  } else {
    DebugLog(u"the structure tab's saved flags are cut short; they stay as they are");
  }
}
