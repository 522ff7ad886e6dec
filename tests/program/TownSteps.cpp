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
  for (const DeskRowButton& button : OpenTab().ShownRow()) {
    if (button.id == id) {
      return {static_cast<int>(button.image->position.x) + button.image->width / 2,
              static_cast<int>(button.image->position.y) + button.image->height / 2};
    }
  }
  ADD_FAILURE() << "button " << id << " is not in the row";
  return {};
}

bool ScriptWaitsOnButton(std::int32_t id) {
  const CQuillhaven& town = Town();
  return town.GetScriptWaitEvent() == EVENT_BUTTON_PRESS && !town.script.empty() &&
         town.script.front()->buttons == std::set<std::int32_t>{id};
}

}  // namespace town_steps
