#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/ArchiveFile.h"
#include "town/TokenVocabulary.h"

// A level file ("text\level_%d.csv", "text\sandbox_%d.csv"): UTF-16 lines of
// tab-separated tokens in sections, the header first, then the parameters
// ("@level_parameters"), the script ("@level_script") and the goals
// ("@level_goals"). Lines without a first token or starting with "#" are skipped.

inline constexpr size_t kLevelLineUnits = 512;

// What the header says; none for what it does not name.
struct LevelHeader {
  std::optional<std::int32_t> level;
  std::optional<std::int32_t> district;
  // The line of the "district" entry, from 1.
  size_t districtLine = 0;
};

// Reads the header from the open file up to its "@level_parameters" line (or
// the end), leaving the file at the next section. The district is the token
// map's number of its token (an unknown one reads 0 and is reported).
LevelHeader ReadLevelHeader(ArchiveFile& file, TokenMap& tokens, std::u16string_view path);

// The scene file of a district.
std::u16string DistrictScenePath(std::int32_t district);
