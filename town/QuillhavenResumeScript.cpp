// The level save's script: the dialogue under way, every command left in the
// queue (its numbers, its buttons and lots, its text), the lots still
// selectable with the input off, the pointing arrows and the selected lot.
// A level whose script has run out keeps none of it.
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/StateList.h"
#include "engine/ui/Dialogue.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/StoreValues.h"

namespace {

// As many ids as the count gives and the list holds.
void ReadIds(StateListReader& in, std::int32_t count, std::set<std::int32_t>& ids) {
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t id = in.IntOrNone();
    // Checked after the read and before the insert, so a list shorter than its count adds no id
    // from a failed read. A count of 0 or less reads nothing.
    if (!in.Ok()) {
      return;
    }
    ids.insert(id);
  }
}

// Packs the numbers by position: eight whole numbers, three reals, the buttons, then the lots.
// ReadCommand takes them in the same order, so a new field has to be added to both at the same
// place.
std::u16string CommandState(const ScriptCommand& command) {
  StateListWriter out;
  for (const std::int32_t value : {command.opcode, command.event, command.buttonGroup, command.tab, command.lotId,
                                   command.goalNumber, command.arrowId, command.arrowKind}) {
    out.IntOrNone(value);
  }
  out.Real(command.x);
  out.Real(command.y);
  out.Real(command.seconds);
  out.IdSet(command.buttons);
  // A command without buttons holds one item in their place.
  if (command.buttons.empty()) {
    // Without this item ReadCommand, which skips one after a button count of 0, would swallow the
    // lots' count instead.
    out.Int(-1);
  }
  out.IdSet(command.lots);
  return out.Finish();
}

// The command of a saved state; null when its opcode is none the script runs.
std::unique_ptr<ScriptCommand> ReadCommand(std::u16string_view state) {
  StateListReader in(state);
  auto command = std::make_unique<ScriptCommand>();
  for (std::int32_t* value : {&command->opcode, &command->event, &command->buttonGroup, &command->tab,
                              &command->lotId, &command->goalNumber, &command->arrowId, &command->arrowKind}) {
    *value = in.IntOrNone();
  }
  // The opcode is tested before the rest is read, so a state with an unknown one yields no
  // half-filled command.
  if (command->opcode < 0 || command->opcode >= ScriptCommand::kOpcodeCount) {
    return nullptr;
  }
  command->x = in.Real();
  command->y = in.Real();
  command->seconds = in.Real();
  const std::int32_t buttons = in.IntOrNone(0);
  if (buttons <= 0) {
    // Steps over the item CommandState puts in place of missing buttons, so that the next read
    // finds the lots' count.
    in.Int();
  }
  ReadIds(in, buttons, command->buttons);
  // The count is read while the arguments are evaluated, before ReadIds starts, so the reader then
  // stands at the first lot id.
  ReadIds(in, in.IntOrNone(0), command->lots);
  return command;
}

}  // namespace

void CQuillhaven::SaveLevelScriptState() {
  if (gDialogue != nullptr) {
    gDialogue->SaveState();
  }
  const std::int32_t prefix = SavePrefix();
  // Written before the early return: a finished script must store its 0, or the size from an
  // earlier save would bring its old commands back.
  WriteTag(FormatW(u"%d_g_level_script_size", prefix), static_cast<std::int32_t>(script.size()));
  if (script.empty()) {
    return;
  }
  std::int32_t index = 0;
  for (const auto& command : script) {
    WriteText(FormatW(u"%d_%d_g_ls_state", prefix, index), CommandState(*command));
    WriteText(FormatW(u"%d_%d_g_ls_EventString", prefix, index), command->text);
    ++index;
  }
  StateListWriter exempt;
  exempt.IdSet(allowedLots);
  WriteText(FormatW(u"%d_g_ls_lot_ids_select_exempt", prefix), exempt.Finish());
  WriteTag(FormatW(u"%d_g_ls_num_arrow_pointers", prefix), static_cast<std::int32_t>(arrowPointers.size()));
  index = 0;
  for (const auto& [id, arrow] : arrowPointers) {
    // An arrow with no entry in arrowKinds is written with kind -1, which RestoreLevelScriptState
    // refuses, so it does not return. Id and kind are stored 2 higher: id 5 of kind 0 begins
    // "7:2:".
    const auto kind = arrowKinds.find(id);
    // No closing "-1": the list ends with the position.
    WriteText(FormatW(u"%d_%d_g_ls_arrow", prefix, index++),
              FormatW(u"%d:%d:%f:%f", id + 2, (kind != arrowKinds.end() ? kind->second : -1) + 2, arrow->position.x,
                      arrow->position.y));
  }
  WriteTag(FormatW(u"%d_g_ls_cur_lot_id", prefix), selectedLot != nullptr ? selectedLot->LotId() : -1);
}

// Appends to the queue, which must be empty beforehand, and puts the commands back without running
// them. RestoreGame calls this before it looks at the desk, because the desk is restored only if
// the queue then holds something.
void CQuillhaven::RestoreLevelScriptState() {
  const std::int32_t prefix = SavePrefix();
  const std::int32_t size = ReadTag(FormatW(u"%d_g_level_script_size", prefix));
  // Stops before the dialogue, arrows and selection: with an empty script the save left their keys
  // alone, so they may date from an earlier one.
  if (size <= 0) {
    return;
  }
  if (gDialogue != nullptr) {
    gDialogue->RestoreState();
  }
  std::u16string state;
  for (std::int32_t index = 0; index < size; ++index) {
    if (!ReadText(FormatW(u"%d_%d_g_ls_state", prefix, index), state)) {
      DebugLog(u"CQuillhaven::RestoreLevelScriptState - command %d has no state: dropped", index);
      // A gap costs one command, not the rest of the queue; those that remain keep their order.
      continue;
    }
    std::unique_ptr<ScriptCommand> command = ReadCommand(state);
    if (command == nullptr) {
      DebugLog(u"CQuillhaven::RestoreLevelScriptState - command %d: no opcode in \"%s\": dropped", index, state);
      continue;
    }
    ReadText(FormatW(u"%d_%d_g_ls_EventString", prefix, index), command->text);
    script.push_back(std::move(command));
  }
  if (ReadText(FormatW(u"%d_g_ls_lot_ids_select_exempt", prefix), state)) {
    StateListReader in(state);
    const std::int32_t count = in.IntOrNone(0);
    DebugLog(u"RESTORE LOT IDS SELECT EXEMPT: %d", count);
    std::set<std::int32_t> ids;
    ReadIds(in, count, ids);
    for (const std::int32_t id : ids) {
      DebugLog(u"RESTORED LOT ID exemption: %d", id);
      allowedLots.insert(id);
    }
  }
  const std::int32_t arrows = ReadTag(FormatW(u"%d_g_ls_num_arrow_pointers", prefix));
  // A missing arrow ends the list, whereas one that is present but unreadable is skipped below and
  // the next is tried.
  for (std::int32_t index = 0; index < arrows && ReadText(FormatW(u"%d_%d_g_ls_arrow", prefix, index), state);
       ++index) {
    StateListReader in(state);
    const std::int32_t id = in.IntOrNone();
    const std::int32_t kind = in.IntOrNone();
    const float x = in.Real();
    const float y = in.Real();
    if (!in.Ok() || kind < 0 || kind >= kArrowKindCount) {
      DebugLog(u"CQuillhaven::RestoreLevelScriptState - arrow \"%s\" has no kind of arrow: dropped", state);
      continue;
    }
    SpawnArrowPointer(id, kind, x, y);
  }
  const std::int32_t selected = ReadTag(FormatW(u"%d_g_ls_cur_lot_id", prefix));
  // The saved -1 means no lot was selected, while 0 counts as an id. If the lot is not found,
  // selectedLot stays as RestoreGame set it, null.
  if (const auto lot = lotsById.find(selected); selected >= 0 && lot != lotsById.end()) {
    // The lot's own mark and the town's pointer are set together so that they agree.
    lot->second->SetSelected(true);
    selectedLot = lot->second;
  }
}
