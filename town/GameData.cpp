/*
 * Seeds an entry for each district and looks up desk texts without adding the keys it lacks.
 */
#include "town/GameData.h"

GameData::GameData() {
  for (std::int32_t district = 0; district < kDistrictCount; ++district) {
    districtParameters[district] = {};
  }
}

std::u16string GameData::DeskText(std::u16string_view key) const {
  const auto text = deskTexts.find(key);
  return text != deskTexts.end() ? text->second : std::u16string();
}
