#include "tests/program/TownSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace town_steps {

platform::Point LotClickPoint(std::int32_t id) {
  CQuillhaven& town = Town();
  CLot* lot = town.lotsById.at(id);
  const platform::Point centre = LotCentre(id);
  // Rings outward from the centre, a few pixels apart.
  for (int radius = 0; radius <= 120; radius += 4) {
    for (int dy = -radius; dy <= radius; dy += 4) {
      for (int dx = -radius; dx <= radius; dx += 4) {
        if (std::max(std::abs(dx), std::abs(dy)) != radius) {
          continue;
        }
        const auto x = static_cast<std::int16_t>(centre.x + dx);
        const auto y = static_cast<std::int16_t>(centre.y + dy);
        if (town.LotAtPoint(x, y) == lot && !town.desk->HitTest(x, y)) {
          return {x, y};
        }
      }
    }
  }
  ADD_FAILURE() << "the desk covers lot " << id;
  return centre;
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

}  // namespace town_steps
