#pragma once

#include <cstdint>

// Numbers the town's actions and its clock share: where the HUD's floating
// numbers and the desk's icons start, and the goal types that the purchases
// advance and the representative speaks of. The desk's own numbers are in
// town/DeskIds.h.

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

// Goal types.
inline constexpr std::int32_t kDistrictUpgradeGoal = 9;
inline constexpr std::int32_t kResearchGoal = 11;
inline constexpr std::int32_t kIncomeGoal = 12;
inline constexpr std::int32_t kEnergyCreditsGoal = 13;
inline constexpr std::int32_t kHappinessGoal = 14;
inline constexpr std::int32_t kEnvironmentGoal = 15;
