#pragma once

#include <cstdint>

// What the desk's button numbers mean to the town: the structure, group,
// upgrade, colour, technology, district upgrade, smart grid, nature type,
// materials package or sale that a button stands for, and the groups behind
// the desk's build groups. The desk's tabs read the same tables. A number a
// table does not know gives -1 (a sale of nothing gives 0).

// The structure a build button builds.
std::int32_t ButtonToStructureType(std::int32_t button);
// The lot group of a build button's structure.
std::int32_t ButtonToStructureGroup(std::int32_t button);
// The upgrade of an upgrade or paint button.
std::int32_t ButtonToUpgradeType(std::int32_t button);
// The colour 1 to 5 of a coloured paint button.
std::int32_t ButtonToPaintColour(std::int32_t button);
std::int32_t ButtonToGreenTech(std::int32_t button);
std::int32_t ButtonToDistrictUpgrade(std::int32_t button);
// 0 energy, 1 tax, 2 environmental, 3 happiness.
std::int32_t ButtonToSmartGrid(std::int32_t button);
// 0 park, 1 path, 2 reserve.
std::int32_t ButtonToNatureType(std::int32_t button);
// The place of a materials package in its table.
std::int32_t ButtonToMaterialsPackage(std::int32_t button);
// The energy credits a sale button sells; 0 for any other button.
float ButtonToCreditSale(std::int32_t button);
// The lot group whose costs a desk build group shows.
std::int32_t ButtonGroupToStructureGroup(std::int32_t group);
// The green tech that makes a lot group available to build.
std::int32_t StructureGroupToGreenTech(std::int32_t group);
