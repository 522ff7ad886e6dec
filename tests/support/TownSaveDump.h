/*
 * Writes a town as one text of name=value lines, section after section, from its counters and lots
 * through goals, script queue and arrows to the popups. Small local helpers turn each container
 * into the value of a line, in the container's own order, so a changed order shows as a difference
 * too. The text is built in UTF-16 and converted to UTF-8 once, at the end.
 */
#pragma once

#include <string>

#include "engine/resources/WideText.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// What a level save keeps of a town, as text, so that a town before and after
// leaving and resuming compares whole. Reals are written as the save writes
// them (six decimals).
inline std::string TownSaveDump(const CQuillhaven& town) {
  std::u16string text;
  const auto add = [&text](std::u16string_view name, const std::u16string& value) {
    text += std::u16string(name) + u"=" + value + u"\n";
  };
  const auto list = [](const auto& values) {
    std::u16string out;
    for (const auto& value : values) {
      // The cast lets flags, ids and counters share this helper; true and false come out as
      // "1,0,".
      out += FormatW(u"%d,", static_cast<std::int32_t>(value));
    }
    return out;
  };
  std::u16string reals;
  for (const float value : town.fvars) {
    reals += FormatW(u"%f,", value);
  }
  add(u"bvars", list(town.bvars));
  add(u"ivars", list(town.ivars));
  add(u"fvars", reals);
  // The three queues share one name and are told apart by their order. An empty queue still writes
  // its line, so the later ones keep their places.
  for (const auto* queue : {&town.moneyChanges, &town.materialsChanges, &town.creditChanges}) {
    std::u16string changes;
    for (const float change : *queue) {
      changes += FormatW(u"%f,", change);
    }
    add(u"changes", changes);
  }
  std::u16string active;
  for (const auto& [id, lot] : town.activeLots) {
    active += FormatW(u"%d>%d,", id, lot);
  }
  add(u"active", active);
  for (const CLot* lot : town.lots) {
    add(FormatW(u"lot %d", lot->LotId()), lot->StateString() + (lot->IsSelected() ? u" selected" : u""));
  }
  // -1 stands for no selected lot.
  add(u"selected", FormatW(u"%d", town.selectedLot != nullptr ? town.selectedLot->LotId() : -1));
  for (const LevelGoal& goal : town.goals) {
    std::u16string maps;
    // The prefixes keep the two maps apart: key 3 with value 2 is "i3:2," among the ids and
    // "t3:2," in the tally.
    for (const auto& [key, value] : goal.ids) {
      maps += FormatW(u"i%d:%d,", key, value);
    }
    for (const auto& [key, value] : goal.tally) {
      maps += FormatW(u"t%d:%d,", key, value);
    }
    add(u"goal", FormatW(u"%d %s %d %d ", goal.type, goal.display_text, goal.achieved ? 1 : 0, goal.usevar_option) +
                     list(goal.var) + maps);
  }
  for (const auto& [lot, undo] : town.goalUndo) {
    add(FormatW(u"undo %d", lot), list(undo));
  }
  for (const auto& command : town.script) {
    // The slashes keep the lists apart: button 1 with lot 2 gives "1,/2,/", buttons 1 and 2
    // without lots "1,2,//".
    add(u"command", FormatW(u"%d %d %d %d %d %d %d %d %f %f %f ", command->opcode, command->event,
                            command->buttonGroup, command->tab, command->lotId, command->goalNumber,
                            command->arrowId, command->arrowKind, command->x, command->y, command->seconds) +
                        list(command->buttons) + u"/" + list(command->lots) + u"/" + command->text);
  }
  add(u"allowed", list(town.allowedLots));
  for (const auto& [id, arrow] : town.arrowPointers) {
    // Every arrow pointer needs a kind under the same id, as at() throws when there is none.
    add(FormatW(u"arrow %d", id),
        FormatW(u"%d %f %f", town.arrowKinds.at(id), arrow->position.x, arrow->position.y));
  }
  add(u"unlocked", list(town.districtUpgradeUnlocked) + list(town.greenTechUnlocked) +
                       list(town.smartGridUnlocked) + list(town.natureUnlocked));
  add(u"researched", list(town.greenTechResearched));
  add(u"bought", list(town.districtUpgradeBought));
  const auto popups = [](const PopupList& records) {
    std::u16string out;
    for (const PopupRecord& r : records) {
      out += FormatW(u"%d %f %f %f %f %f %s;", r.kind, r.x, r.y, r.dx, r.dy, r.timeToLive, r.text);
    }
    return out;
  };
  for (const PopupList* records : {&town.environmentPopups, &town.happinessPopups, &town.numberPopups,
                                   &town.environmentPopupQueue, &town.happinessPopupQueue}) {
    add(u"popups", popups(*records));
  }
  for (const auto* lists :
       {&town.lotMoneyPopups, &town.lotWattsPopups, &town.lotMoneyPopupQueue, &town.lotWattsPopupQueue}) {
    // A lot with an empty list still gets a line, so it differs from a lot that has no entry.
    for (const auto& [lot, records] : *lists) {
      add(FormatW(u"lot popups %d", lot), popups(records));
    }
  }
  add(u"locked", list(town.lockedLotIds));
  // The event's value counts only while the flag is set, so a leftover value makes no difference.
  add(u"ending", town.hasLevelEndEvent ? town.levelEndEvent : u"none");
  return ToUtf8(text);
}
