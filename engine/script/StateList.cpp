/*
 * Turns numbers, flags and id sets into one colon-separated text and back. The writer appends
 * items until Finish closes the list; the reader strips that closing mark first, then takes one
 * item per call. Both sides must use the same order of types, as the text names none.
 */
#include "engine/script/StateList.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/resources/Numeric.h"

namespace {

constexpr std::u16string_view kItemEnd = u":";
constexpr std::u16string_view kClosing = u"-1";
constexpr std::int32_t kNoneOffset = 2;

// The value without its closing "-1": the last item when it stands without a
// colon after it. Lists that have no closing "-1" end with a real or keep
// their colon, so nothing of theirs is taken for it.
std::u16string_view WithoutClosing(std::u16string_view value) {
  // "3:12:-1" becomes "3:12:" and a lone "-1" becomes empty. An item -1 written by Int keeps its
  // colon, so it survives.
  if (value.ends_with(kClosing) &&
      (value.size() == kClosing.size() || value[value.size() - kClosing.size() - 1] == kItemEnd[0])) {
    value.remove_suffix(kClosing.size());
  }
  return value;
}

std::int32_t ClampToInt32(long long value) {
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

void StateListWriter::Int(std::int32_t value) { text_ += FormatW(u"%d:", value); }

void StateListWriter::Real(float value) { text_ += FormatW(u"%f:", value); }

void StateListWriter::Bool(bool value) { Int(value ? 2 : 1); }

void StateListWriter::IntOrNone(std::int32_t value) {
  // Widened first, since adding 2 to the largest 32-bit value would overflow.
  text_ += FormatW(u"%d:", static_cast<long long>(value) + kNoneOffset);
}

void StateListWriter::IdSet(const std::set<std::int32_t>& ids) {
  // The set {4, 9} gives "4:6:11:", the count 2 being shifted as well.
  IntOrNone(static_cast<std::int32_t>(ids.size()));
  for (const std::int32_t id : ids) {
    IntOrNone(id);
  }
}

std::u16string StateListWriter::Finish() {
  text_ += kClosing;
  return std::exchange(text_, {});
}

// Members are initialised in the order of their declaration, so text_ must stay declared before
// items_.
StateListReader::StateListReader(std::u16string_view value)
    : text_(WithoutClosing(value)), items_(text_) {}

std::optional<std::u16string_view> StateListReader::NextItem() {
  std::optional<std::u16string_view> item = items_.Next(kItemEnd);
  if (!item) {
    // Nothing sets this back, so one check of Ok() after the last read covers the whole list.
    ok_ = false;
  }
  return item;
}

std::int32_t StateListReader::Int(std::int32_t fallback) {
  const auto item = NextItem();
  return item ? WideToInt(*item) : fallback;
}

float StateListReader::Real(float fallback) {
  const auto item = NextItem();
  if (!item) {
    return fallback;
  }
  // "inf" and "nan" would spread through every sum they enter.
  const float value = NarrowToFloat(WideToDouble(*item));
  return std::isfinite(value) ? value : 0.0f;
}

bool StateListReader::Bool(bool fallback) {
  const auto item = NextItem();
  return item ? WideToInt(*item) == 2 : fallback;
}

std::int32_t StateListReader::IntOrNone(std::int32_t fallback) {
  const auto item = NextItem();
  // The subtraction is done in 64 bits and clamped, as an item near the lowest 32-bit value would
  // otherwise wrap round.
  return item ? ClampToInt32(static_cast<long long>(WideToInt(*item)) - kNoneOffset) : fallback;
}
