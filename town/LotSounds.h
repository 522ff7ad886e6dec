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
      return {u"sounds\\upgrade_start_paint1.wav", u"sounds\\upgrade_start_paint2.wav", 2, 3, u"upgrade_start_paint"};
    case CLot::kEcoGardens:
      return {u"sounds\\upgrade_start_garden1.wav", u"sounds\\upgrade_start_garden2.wav", 4, 5,
              u"upgrade_start_garden"};
    case CLot::kGreenculturePackage:
      return {u"sounds\\upgrade_start_farm.wav", {}, 6, 6, u"upgrade_start_farm"};
    case CLot::kWaterReclamation:
      return {u"sounds\\upgrade_start_rain.wav", {}, 10, 10, u"upgrade_start_rain"};
    case CLot::kBikeToWork:
      return {u"sounds\\upgrade_start_bike.wav", {}, 7, 7, u"upgrade_start_bike"};
    default:
      return {u"sounds\\upgrade_start_gen.wav", u"sounds\\upgrade_start_gen2.wav", 8, 9, u"upgrade_start_gen"};
  }
}

// Every sound file above, for the town's code requests.
inline constexpr std::array<std::u16string_view, 16> kLotWorkSounds = {
    kBuildLoop,
    kBuildLoop2,
    kDemolishLoop,
    kBuildComplete,
    kDemolishComplete,
    kUpgradeComplete,
    kLotClick,
    u"sounds\\upgrade_start_paint1.wav",
    u"sounds\\upgrade_start_paint2.wav",
    u"sounds\\upgrade_start_garden1.wav",
    u"sounds\\upgrade_start_garden2.wav",
    u"sounds\\upgrade_start_farm.wav",
    u"sounds\\upgrade_start_rain.wav",
    u"sounds\\upgrade_start_bike.wav",
    u"sounds\\upgrade_start_gen.wav",
    u"sounds\\upgrade_start_gen2.wav",
};
