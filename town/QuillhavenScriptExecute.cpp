// The level script's commands carried out: the player's input, the desk's
// tabs and buttons, lot selection, arrows, the clock, and the command
// strings handed to the event engine.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/DebugLog.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/TownCommands.h"

namespace {

using C = ScriptCommand;

// What each command says to the trace, by opcode.
constexpr std::array<std::u16string_view, C::kOpcodeCount> kTraces = {
    u"SCRIPT_PAUSE",
    u"SCRIPT_ENABLE_PLAYER_INPUT",
    u"SCRIPT_DISABLE_PLAYER_INPUT",
    u"SCRIPT_ACTIVATE_TAB",
    u"SCRIPT_RESET_TABS",
    u"SCRIPT_ENABLE_TAB",
    u"SCRIPT_DISABLE_TAB",
    u"SCRIPT_ENABLE_ALL_TABS",
    u"SCRIPT_DISABLE_ALL_TABS",
    u"SCRIPT_ENABLE_LOT_SELECTION",
    u"SCRIPT_DISABLE_LOT_SELECTION",
    u"SCRIPT_ENABLE_BUTTON",
    u"SCRIPT_DISABLE_BUTTON",
    u"SCRIPT_ENABLE_ALL_TAB_BUTTONS",
    u"SCRIPT_DISABLE_ALL_TAB_BUTTONS",
    u"SCRIPT_SPAWN_ARROW_POINTER",
    u"SCRIPT_REMOVE_ARROW_POINTER",
    u"SCRIPT_DESELECT_LOT",
    u"SCRIPT_SELECT_LOT",
    u"SCRIPT_ENABLE_CLOCK",
    u"SCRIPT_STOP_CLOCK",
    u"SCRIPT_SPAWN_EVENT",
    u"SCRIPT_SPAWN_LEVEL_END_EVENT",
    u"SCRIPT_NOTHING",
    u"SCRIPT_WAIT_FOR_EVENT",
};

// Indexes kTraces with no range check of its own, so the opcode must already lie within 0 to
// kOpcodeCount - 1, which RunScriptCommand makes sure of first.
void Trace(const ScriptCommand& command) {
  const std::u16string_view name = kTraces[static_cast<std::size_t>(command.opcode)];
  switch (command.opcode) {
    case C::kPause:
      DebugLog(u"%s: %f", name, static_cast<double>(command.seconds));
      break;
    case C::kActivateTab:
      DebugLog(u"%s: %d (button group: %d)", name, command.tab, command.buttonGroup);
      break;
    case C::kEnableTab:
    case C::kDisableTab:
    case C::kEnableButton:
    case C::kDisableButton:
    case C::kEnableAllTabButtons:
    case C::kDisableAllTabButtons:
      DebugLog(u"%s: %d", name, command.tab);
      break;
    case C::kSpawnArrowPointer:
      DebugLog(u"%s: %d (kind %d at %f, %f)", name, command.arrowId, command.arrowKind, static_cast<double>(command.x),
               static_cast<double>(command.y));
      break;
    case C::kRemoveArrowPointer:
      DebugLog(u"%s: %d", name, command.arrowId);
      break;
    case C::kSelectLot:
      DebugLog(u"%s: %d", name, command.lotId);
      break;
    case C::kSpawnEvent:
    case C::kSpawnLevelEndEvent:
      DebugLog(u"%s: %s", name, command.text);
      break;
    default:
      DebugLog(u"%s", name);
      break;
  }
}

// The tab of a command, or all three for "ALL_TABS" where the command takes
// it; none for a number that names no tab.
std::vector<ITownDeskTab*> TabsOf(const ITownDesk& desk, std::int32_t tab, bool allTabs) {
  std::vector<ITownDeskTab*> tabs;
  // With allTabs false, kAllTabs falls through to GetTab like any other number. With it true, a
  // tab the desk lacks is left out without a log line.
  if (allTabs && tab == kAllTabs) {
    for (const std::int32_t each : {kStructureTab, kGreenGuideTab, kDistrictTab}) {
      if (ITownDeskTab* found = desk.GetTab(each)) {
        tabs.push_back(found);
      }
    }
  } else if (ITownDeskTab* found = desk.GetTab(tab)) {
    tabs.push_back(found);
  } else {
    DebugLog(u"CQuillhaven::ExecuteScript - tab %d is no tab of the desk", tab);
  }
  return tabs;
}

// The script's restrictions of a tab go: both sets emptied.
void ClearScriptSets(ITownDeskTab& tab) {
  tab.ScriptEnabledButtons().clear();
  tab.ScriptDisabledButtons().clear();
}

}  // namespace

// Null means that the script is not waiting: the queue is empty, or its front is some other
// command. The pointer is borrowed from the queue, which owns the command, so it must not be kept
// past that command's removal.
const ScriptCommand* CQuillhaven::FrontWait() const {
  if (script.empty() || script.front()->opcode != C::kWaitForEvent) {
    return nullptr;
  }
  return script.front().get();
}

// Runs commands from the front until the queue is empty or a wait stands there. The wait is left
// in place, so another call stops at it again until something else removes it. A queue of [A,
// wait, B] runs A and returns, with B untouched behind the wait.
void CQuillhaven::ExecuteScript() {
  while (!script.empty()) {
    const ScriptCommand* command = script.front().get();
    if (command->opcode == C::kWaitForEvent) {
      DebugLog(u"SCRIPT_WAIT_FOR_EVENT: %d", command->event);
      // These three events also raise a flag of their own; a wait for another event is marked by
      // its place at the front alone.
      if (command->event == EVENT_BUTTON_PRESS) {
        bvars[bWaitButtonPress] = true;
      } else if (command->event == EVENT_TAB_PRESS) {
        bvars[bWaitTabPress] = true;
      } else if (command->event == EVENT_LOT_SELECTED) {
        bvars[bWaitLotSelected] = true;
      }
      return;
    }
    RunScriptCommand(*command);
    // The command stays the front while it runs, so that what its work
    // reports finds no wait. It goes once done, wherever a dialogue sequence
    // that its work started has left it.
    const auto done = std::find_if(script.begin(), script.end(),
                                   [command](const std::unique_ptr<ScriptCommand>& each) { return each.get() == command; });
    // If A's work put X and Y ahead of it, the queue reads [X, Y, A, B]; searching by address
    // takes out A, and X runs next. No match means that the work already took A out.
    if (done != script.end()) {
      script.erase(done);
    }
  }
}

// Carries out the commands on the town's own state and passes the remaining opcodes to
// RunDeskScriptCommand. Removing the command from the queue is left to ExecuteScript.
void CQuillhaven::RunScriptCommand(const ScriptCommand& command) {
  // A ScriptCommand starts with opcode -1, so one that was never filled in ends here, before Trace
  // would index its table with it.
  if (command.opcode < 0 || command.opcode >= C::kOpcodeCount) {
    DebugLog(u"CQuillhaven::ExecuteScript - opcode %d does nothing", command.opcode);
    return;
  }
  Trace(command);
  switch (command.opcode) {
    case C::kPause:
      // The pause is only set up here, with its elapsed time back at zero. The loop in
      // ExecuteScript does not look at bScriptPause, so it goes on to the next command in the same
      // call.
      bvars[bScriptPause] = true;
      fvars[fPauseElapsed] = 0.0f;
      fvars[fPauseTime] = command.seconds;
      break;
    case C::kEnablePlayerInput:
      SetPlayerInput(true);
      break;
    case C::kDisablePlayerInput:
      SetPlayerInput(false);
      break;
    case C::kEnableLotSelection:
      // This is the same flag that SetPlayerInput sets, so the lot selection commands and the
      // player input commands override one another.
      bvars[bInputEnabled] = true;
      allowedLots.clear();
      break;
    case C::kDisableLotSelection:
      bvars[bInputEnabled] = false;
      // The command's list replaces an earlier one rather than adding to it.
      allowedLots = command.lots;
      break;
    case C::kSpawnArrowPointer:
      SpawnArrowPointer(command.arrowId, command.arrowKind, command.x, command.y);
      break;
    case C::kRemoveArrowPointer:
      RemoveArrowPointer(command.arrowId);
      break;
    case C::kDeselectLot:
      DeselectLot();
      ClearLotHighlights();
      break;
    case C::kSelectLot:
      SelectLot(nullptr, command.lotId);
      break;
    case C::kEnableClock:
      bvars[bClockRunning] = true;
      break;
    case C::kStopClock:
      bvars[bClockRunning] = false;
      break;
    case C::kSpawnLevelEndEvent:
      // Recorded before the commands run, so whatever they set off already finds the level's end
      // in place.
      hasLevelEndEvent = true;
      levelEndEvent = command.text;
      RunTownCommands(command.text);
      break;
    case C::kSpawnEvent:
      RunTownCommands(command.text);
      break;
    default:
      RunDeskScriptCommand(command);
      break;
  }
}

// Without a desk the command does nothing, yet ExecuteScript still takes it off the queue as done.
// Opcodes with no case, such as kNothing, end here without effect.
void CQuillhaven::RunDeskScriptCommand(const ScriptCommand& command) {
  if (!desk) {
    return;
  }
  switch (command.opcode) {
    case C::kActivateTab:
      // TabsOf gives one tab or none here, so the loop doubles as the check: for a number that
      // names no tab, the log line is written and SelectTab is not called.
      for (ITownDeskTab* tab : TabsOf(*desk, command.tab, false)) {
        desk->SelectTab(command.tab, false);
        if (command.buttonGroup != kNoGroup) {
          tab->ShowGroup(command.buttonGroup);
          tab->UpdateButtons();
          tab->Enable();
        }
      }
      break;
    case C::kResetTabs:
      desk->DeselectTabs();
      break;
    case C::kEnableTab:
    case C::kDisableTab:
      for (ITownDeskTab* tab : TabsOf(*desk, command.tab, false)) {
        if (command.opcode == C::kEnableTab) {
          tab->Enable();
        } else {
          tab->Disable();
        }
      }
      break;
    case C::kEnableAllTabs:
      desk->EnableTabs();
      break;
    case C::kDisableAllTabs:
      desk->DisableTabs();
      break;
    case C::kEnableButton:
      for (ITownDeskTab* tab : TabsOf(*desk, command.tab, false)) {
        // A button the script held off stays in that set too.
        for (const std::int32_t button : command.buttons) {
          tab->ScriptEnabledButtons().insert(button);
          tab->EnableButton(button);
          tab->SetButtonState(button, kOverlayNone);
        }
        tab->UpdateButtons();
      }
      break;
    case C::kDisableButton:
      for (ITownDeskTab* tab : TabsOf(*desk, command.tab, false)) {
        for (const std::int32_t button : command.buttons) {
          // Enabling button 5 and then disabling it leaves 5 in the disabled set alone, while the
          // opposite order leaves it in both. Nothing but the sets changes before UpdateButtons.
          tab->ScriptEnabledButtons().erase(button);
          tab->ScriptDisabledButtons().insert(button);
        }
        tab->UpdateButtons();
      }
      break;
    case C::kEnableAllTabButtons:
      for (ITownDeskTab* tab : TabsOf(*desk, command.tab, true)) {
        tab->EnableAllButtons();
        ClearScriptSets(*tab);
        tab->UpdateButtons();
      }
      break;
    case C::kDisableAllTabButtons:
      for (ITownDeskTab* tab : TabsOf(*desk, command.tab, true)) {
        tab->DisableAllButtons();
        // One tab keeps the buttons the script holds off; all three lose both sets.
        if (command.tab == kAllTabs) {
          ClearScriptSets(*tab);
        } else {
          tab->ScriptEnabledButtons().clear();
        }
        tab->UpdateButtons();
      }
      break;
    default:
      break;
  }
}

// Both directions drop the list of allowed lots and the script's button sets, so restrictions from
// earlier commands do not outlive a change of player input.
void CQuillhaven::SetPlayerInput(bool on) {
  bvars[bInputEnabled] = on;
  allowedLots.clear();
  if (desk) {
    if (on) {
      desk->EnableTabs();
    } else {
      desk->DisableTabs();
    }
    for (ITownDeskTab* tab : TabsOf(*desk, kAllTabs, true)) {
      if (on) {
        tab->EnableAllButtons();
      } else {
        tab->DisableAllButtons();
      }
      ClearScriptSets(*tab);
      tab->ClearButtonStates();
      tab->UpdateButtons();
    }
    if (on) {
      desk->UpdateButtons();
    }
  }
  // Stands outside the desk's branch, so hover marks go even when there is no desk.
  if (!on) {
    for (CLot* lot : lots) {
      lot->SetHovered(false);
    }
  }
}
