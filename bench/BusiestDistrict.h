#pragma once

#include <string_view>

// The peak memory of the busiest district is read from a process of its
// own: the benchmark program started again with one of these as its only
// argument builds that stage, writes the mark to stderr once it holds it,
// and holds it until it is sent SIGTERM.
inline constexpr std::string_view kHoldBusiestDistrict = "--hold_busiest_district";
inline constexpr std::string_view kHoldBareStage = "--hold_bare_stage";
inline constexpr std::string_view kHoldingMark = "holding the stage";

bool IsHoldingArgument(std::string_view argument);
// The program's exit code: 0 once held and ended, 1 when the stage did not start.
int HoldStage(std::string_view which);
