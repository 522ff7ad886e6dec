#pragma once

#include <cstddef>
#include <string_view>

// Conditions gate the commands of a string and decide which scene objects,
// events, descriptions, cursors and music apply. A condition is terms joined by
// "," (every term must hold) or, as soon as one "|" appears anywhere, by "," and
// "|" alike (one term must hold), with at most one parenthesised group that is
// decided first and then stands for a term "1" or "0".

// A condition is at most this many units with its terminator; longer ones are cut.
inline constexpr size_t kConditionUnits = 256;

// An empty condition holds; callers without one pass an empty text.
bool EvaluateCondition(std::u16string_view text);
// One term, such as "tag name <3", "!state name" or "rand 4".
bool EvaluateTerm(std::u16string_view term);
