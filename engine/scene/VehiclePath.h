#pragma once

#include <cstdint>
#include <string_view>

// What the town asks of a scene's vehicle path: which traffic it carries.
// The path's class answers; until it is in place, the path's stand-in does.
class IVehiclePath {
 public:
  // Path types.
  static constexpr std::int16_t kRoad = 0;
  static constexpr std::int16_t kBikePath = 1;
  static constexpr std::int16_t kWalkway = 2;

  virtual ~IVehiclePath() = default;
  virtual std::int16_t PathType() const = 0;
};

// What the scene text calls the path types, from 0.
inline constexpr std::string_view kPathTypeNames[] = {"road", "bike", "walkway"};
