#include "tests/program/TownSteps.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/program/PlayThroughParts.h"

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

}  // namespace town_steps
