/*
 * Turns lot and button ids into click points and checks what the level script waits for. A missing
 * place records a test failure yet still yields a point, so the scenario runs on.
 */
#include "tests/program/TownSteps.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "tests/program/PlayThroughParts.h"
#include "town/GameEvents.h"
#include "town/ScriptCommand.h"

namespace town_steps {

platform::Point LotClickPoint(std::int32_t id) {
  const std::optional<platform::Point> place = playthrough::LotPlace(id);
  if (!place) {
    ADD_FAILURE() << "the desk covers lot " << id;
  }
  return place.value_or(LotCentre(id));
}

platform::Point DeskButton(std::int32_t id) {
  const std::optional<platform::Point> place = playthrough::ShownButtonPlace(id);
  if (!place) {
    ADD_FAILURE() << "button " << id << " is not in the row";
  }
  return place.value_or(platform::Point{});
}

bool ScriptWaitsOnButton(std::int32_t id) {
  const CQuillhaven& town = Town();
  // The emptiness test must come before front(). The sets must be equal, so a wait on buttons {3,
  // 4} is false for id 3.
  return town.GetScriptWaitEvent() == EVENT_BUTTON_PRESS && !town.script.empty() &&
         town.script.front()->buttons == std::set<std::int32_t>{id};
}

}  // namespace town_steps
