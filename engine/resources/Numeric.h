#pragma once

#include <cmath>
#include <concepts>
#include <limits>

// A real number made an integer of type T: truncated toward zero, NaN as 0,
// and clamped to T's range, so no value from data or arithmetic can overflow.
template <std::integral T>
T TruncateTo(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double low = static_cast<double>(std::numeric_limits<T>::min());
  const double high = static_cast<double>(std::numeric_limits<T>::max());
  if (value <= low) {
    return std::numeric_limits<T>::min();
  }
  if (value >= high) {
    return std::numeric_limits<T>::max();
  }
  return static_cast<T>(std::trunc(value));
}

// The same of a float, widened first: every float is exactly a double.
template <std::integral T, std::same_as<float> Float>
T TruncateTo(Float value) {
  return TruncateTo<T>(static_cast<double>(value));
}

// A real number read from data as a float: a finite value beyond a float's
// range is held at the float's largest, infinities and NaN pass as they are.
inline float NarrowToFloat(double value) {
  if (!std::isfinite(value)) {
    return static_cast<float>(value);
  }
  constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
  return static_cast<float>(value < -kLargest ? -kLargest : (value > kLargest ? kLargest : value));
}
