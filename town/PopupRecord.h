#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

// Kinds of the HUD pop-ups. The icons 0 to 5 are drawn with the town's score
// icons of the same index; 8 to 10 are signed numbers in number-font styles 1 to 3.
inline constexpr std::int32_t kEnvironmentPopup = 0;
inline constexpr std::int32_t kHappinessPopup = 1;
inline constexpr std::int32_t kStarPopup = 2;
inline constexpr std::int32_t kMoneyPopup = 3;
inline constexpr std::int32_t kWattsPopup = 4;
inline constexpr std::int32_t kMaterialsPopup = 5;
inline constexpr std::int32_t kMoneyNumberPopup = 8;
inline constexpr std::int32_t kWattsNumberPopup = 9;
inline constexpr std::int32_t kMaterialsNumberPopup = 10;

// One floating icon or number: where it is, how it moves and how long it has left.
struct PopupRecord {
  std::int32_t kind = kEnvironmentPopup;
  // The top-left corner on the screen, pixels.
  float x = 0.0f;
  float y = 0.0f;
  // Pixels a second.
  float dx = 0.0f;
  float dy = 0.0f;
  // Seconds left; the pop-up goes once this falls below 0.
  float timeToLive = 0.0f;
  // The formatted figure of a number; empty for an icon.
  std::u16string text;
};

// A list owns its records; a list node moves from a queue to its live list as it is.
using PopupList = std::list<PopupRecord>;
// A list for every lot, by lot id.
using LotPopupLists = std::map<std::int32_t, PopupList>;
