#pragma once

#include <cstdint>

// Numbers the town's actions, clock and lot events share: where the HUD's
// floating numbers and the desk's icons start, and the district whose
// facilities shade each other. The desk's own numbers are in town/DeskIds.h.

// The money, energy-credit and materials counters of the HUD.
inline constexpr float kMoneyPopupX = 904.0f;
inline constexpr float kMoneyPopupY = 28.0f;
inline constexpr float kWattsPopupX = 924.0f;
inline constexpr float kWattsPopupY = 64.0f;
inline constexpr float kMaterialsPopupX = 944.0f;
inline constexpr float kMaterialsPopupY = 102.0f;
// Where the desk's icons leave from.
inline constexpr float kIconPopupX = 110.0f;
inline constexpr float kIconPopupY = 668.0f;

// The energy and waste district, where facilities shade each other.
inline constexpr std::int32_t kEnergyDistrict = 2;
