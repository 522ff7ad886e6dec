#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "town/Lot.h"

// The sounds of the lots' works. A looping work sound is stopped by its name
// without folder or extension, which also names its second variant.

inline constexpr std::u16string_view kBuildLoopName = u"build_start";
inline constexpr std::u16string_view kDemolishLoopName = u"demolish_start";
inline constexpr std::u16string_view kDistrictUpgradeLoopName = u"district_upgrade_start";
inline constexpr std::u16string_view kBuildLoop = u"sounds\\build_start.wav";
inline constexpr std::u16string_view kBuildLoop2 = u"sounds\\build_start2.wav";
inline constexpr std::u16string_view kDemolishLoop = u"sounds\\demolish_start.wav";
inline constexpr std::u16string_view kBuildComplete = u"sounds\\build_complete.wav";
inline constexpr std::u16string_view kDemolishComplete = u"sounds\\demolish_complete.wav";
inline constexpr std::u16string_view kUpgradeComplete = u"sounds\\upgrade_complete.wav";
inline constexpr std::u16string_view kLotClick = u"sounds\\lot_click.wav";
inline constexpr std::u16string_view kPaintLoop = u"sounds\\upgrade_start_paint1.wav";
inline constexpr std::u16string_view kPaintLoop2 = u"sounds\\upgrade_start_paint2.wav";
inline constexpr std::u16string_view kGardenLoop = u"sounds\\upgrade_start_garden1.wav";
inline constexpr std::u16string_view kGardenLoop2 = u"sounds\\upgrade_start_garden2.wav";
inline constexpr std::u16string_view kFarmLoop = u"sounds\\upgrade_start_farm.wav";
inline constexpr std::u16string_view kRainLoop = u"sounds\\upgrade_start_rain.wav";
inline constexpr std::u16string_view kBikeLoop = u"sounds\\upgrade_start_bike.wav";
inline constexpr std::u16string_view kGeneralLoop = u"sounds\\upgrade_start_gen.wav";
inline constexpr std::u16string_view kGeneralLoop2 = u"sounds\\upgrade_start_gen2.wav";

// The looping sound of an upgrade: one file, or two of which a draw chooses
// (odd the first), each with the action sound the lot keeps for it.
struct UpgradeSound {
  std::u16string_view first;
  std::u16string_view second;  // empty when the upgrade has one
  std::int32_t firstActionSound = -1;
  std::int32_t secondActionSound = -1;
  std::u16string_view loopName;
};

constexpr UpgradeSound UpgradeSoundOf(std::int32_t upgrade) {
  switch (upgrade) {
    case CLot::kCommercialThermalPaint:
    case CLot::kResidentialThermalPaint:
      return {kPaintLoop, kPaintLoop2, 2, 3, u"upgrade_start_paint"};
    case CLot::kEcoGardens:
      return {kGardenLoop, kGardenLoop2, 4, 5, u"upgrade_start_garden"};
    case CLot::kGreenculturePackage:
      return {kFarmLoop, {}, 6, 6, u"upgrade_start_farm"};
    case CLot::kWaterReclamation:
      return {kRainLoop, {}, 10, 10, u"upgrade_start_rain"};
    case CLot::kBikeToWork:
      return {kBikeLoop, {}, 7, 7, u"upgrade_start_bike"};
    default:
      return {kGeneralLoop, kGeneralLoop2, 8, 9, u"upgrade_start_gen"};
  }
}

// The looping sound of each action sound a lot keeps, 0 to 10, as a resumed
// level starts them again.
inline constexpr std::array<std::u16string_view, CLot::kLastActionSound + 1> kActionSoundFiles = {
    kBuildLoop,  kBuildLoop2, kPaintLoop,   kPaintLoop2,   kGardenLoop, kGardenLoop2,
    kFarmLoop,   kBikeLoop,   kGeneralLoop, kGeneralLoop2, kRainLoop};
// Each upgrade's action sounds name its own files there.
static_assert(kActionSoundFiles[UpgradeSoundOf(CLot::kEcoGardens).secondActionSound] == kGardenLoop2);
static_assert(kActionSoundFiles[UpgradeSoundOf(CLot::kWaterReclamation).firstActionSound] == kRainLoop);
static_assert(kActionSoundFiles[UpgradeSoundOf(CLot::kBikeToWork).firstActionSound] == kBikeLoop);
static_assert(kActionSoundFiles[UpgradeSoundOf(-1).secondActionSound] == kGeneralLoop2);

// Every sound file above, for the town's code requests.
inline constexpr std::array<std::u16string_view, 16> kLotWorkSounds = {
    kBuildLoop,
    kBuildLoop2,
    kDemolishLoop,
    kBuildComplete,
    kDemolishComplete,
    kUpgradeComplete,
    kLotClick,
    kPaintLoop,
    kPaintLoop2,
    kGardenLoop,
    kGardenLoop2,
    kFarmLoop,
    kRainLoop,
    kBikeLoop,
    kGeneralLoop,
    kGeneralLoop2,
};
