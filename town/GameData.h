#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "town/NamedValues.h"
#include "town/TokenVocabulary.h"

// The town's tuning and texts as its ten data tables give them, with the
// token map: one record a row, keyed as the tables key them. Filled once
// while the town is built; the level file may then override parameters.

inline constexpr std::int32_t kDistrictCount = 9;
inline constexpr std::size_t kStructureGroupCount = 27;

// The meters' maxima of one district.
struct DistrictParameters {
  float happinessMax = 0.0f;
  float environmentMax = 0.0f;
};

// A package of materials for sale; its number is its place in the list.
struct MaterialsCostRecord {
  std::int32_t package = 0;
  float materials = 0.0f;  // what the purchase adds
  float cost = 0.0f;       // the money it costs
};

// A structure group: what building costs and what a standing structure pays
// and gives each day.
struct StructureBuildRecord {
  std::int32_t group = 0;
  std::u16string name;         // the short name of the structure tab's summary
  std::u16string title;        // the heading of the structure tab's info panel
  std::u16string description;
  std::u16string greenDescription;  // once the structure has gone green
  float money = 0.0f;
  float materials = 0.0f;
  float income = 0.0f;         // money a day
  float energyCredits = 0.0f;  // energy credits a day
  float happiness = 0.0f;
  float environment = 0.0f;
};

struct StructureUpgradeRecord {
  std::int32_t id = 0;
  std::u16string name;
  std::u16string description;
  float money = 0.0f;
  float materials = 0.0f;
  float income = 0.0f;
  float energyCredits = 0.0f;
  float happiness = 0.0f;
  float environment = 0.0f;
};

struct DistrictUpgradeRecord {
  std::int32_t id = 0;
  std::u16string name;
  std::u16string description;
  float money = 0.0f;
  float materials = 0.0f;
  float happiness = 0.0f;
  float environment = 0.0f;
};

struct GreenTechRecord {
  std::int32_t id = 0;
  float cost = 0.0f;  // money
  std::u16string name;
  std::u16string description;
};

// What the structure tab says of an empty lot of a kind (and of a locked lot).
struct LotDescriptionRecord {
  std::int32_t lotKind = 0;  // 0 commercial, 1 district, 2 facility, 3 natural, 4 residential
  std::u16string name;
  std::u16string description;
};

struct GameData {
  GameData();

  // A parameter; a missing one reads 0.0 and is added with that value.
  float Parameter(std::u16string_view name) { return parameters[name]; }
  // A desk text; a missing one is empty (and is not added).
  std::u16string DeskText(std::u16string_view key) const;

  TokenMap tokens;
  NamedValues<float> parameters;
  // Every district 0 to 8 has its record before the table is read.
  std::map<std::int32_t, DistrictParameters> districtParameters;
  std::vector<MaterialsCostRecord> materialsCosts;
  std::map<std::int32_t, StructureBuildRecord> structureBuildRecords;  // by group
  std::map<std::int32_t, StructureUpgradeRecord> structureUpgradeRecords;
  std::map<std::int32_t, DistrictUpgradeRecord> districtUpgradeRecords;
  std::map<std::int32_t, GreenTechRecord> greenTechRecords;
  std::map<std::int32_t, LotDescriptionRecord> lotDescriptions;  // by lot kind
  std::map<std::u16string, std::u16string, std::less<>> deskTexts;
  // "GOAL_TEXT_1", "GOAL_TEXT_2" ... by line.
  std::map<std::u16string, std::u16string, std::less<>> goalTexts;
};
