/*
 * Translates desk numbers into town numbers through small tables of inclusive key ranges. The
 * integer tables share one linear search, which either counts upward through a range or gives the
 * whole range one value. Results can be chained: button 26 gives structure group 12, which in turn
 * gives green tech 5. Zero is a real result in several tables, so callers must test for -1, not
 * for zero.
 */
#include "town/ButtonTables.h"

#include <initializer_list>

namespace {

// Keys first to last: counted, they map to value, value + 1 ...; grouped, all to value.
struct Span {
  std::int32_t first;
  std::int32_t last;
  std::int32_t value;
};

// The first span that holds the key wins. With {25, 27, 32} and key 26, counting gives 32 + 1 =
// 33, while grouping gives 32.
std::int32_t Lookup(std::initializer_list<Span> spans, std::int32_t key, bool counted) {
  for (const Span& span : spans) {
    if (key >= span.first && key <= span.last) {
      return span.value + (counted ? key - span.first : 0);
    }
  }
  return -1;
}

std::int32_t Counted(std::initializer_list<Span> spans, std::int32_t key) { return Lookup(spans, key, true); }

std::int32_t Grouped(std::initializer_list<Span> spans, std::int32_t key) { return Lookup(spans, key, false); }

}  // namespace

// Button 37 needs its own span: counting on from 34 to 36 would give it 46, which belongs to
// button 42.
std::int32_t ButtonToStructureType(std::int32_t button) {
  return Counted({{10, 10, 14},
                  {12, 12, 22},
                  {13, 15, 7},
                  {16, 18, 10},
                  {19, 21, 18},
                  {25, 27, 32},
                  {28, 30, 35},
                  {31, 33, 38},
                  {34, 36, 43},
                  {37, 37, 42},
                  {38, 38, 58},
                  {42, 44, 46},
                  {45, 47, 49},
                  {48, 50, 52}},
                 button);
}

// Unlike the structure types, the variants of one building share a group: buttons 13 to 15 all
// give 1, as does button 8, which opens their choice.
std::int32_t ButtonToStructureGroup(std::int32_t button) {
  return Grouped({{8, 8, 1},
                  {13, 15, 1},
                  {9, 9, 2},
                  {16, 18, 2},
                  {10, 10, 4},
                  {11, 11, 6},
                  {19, 21, 6},
                  {12, 12, 8},
                  {22, 22, 12},
                  {25, 27, 12},
                  {23, 23, 13},
                  {28, 30, 13},
                  {24, 24, 14},
                  {31, 33, 14},
                  {34, 34, 17},
                  {35, 35, 18},
                  {36, 36, 19},
                  {37, 37, 16},
                  {38, 38, 26},
                  {39, 39, 20},
                  {42, 44, 20},
                  {40, 40, 21},
                  {45, 47, 21},
                  {41, 41, 22}},
                 button);
}

std::int32_t ButtonToUpgradeType(std::int32_t button) {
  // The counted spans leave out types 4 and 9, which the paint buttons share below. Trying them
  // first works because -1 is never a counted result: button 71 gives 11 here, while 63 falls
  // through to 4.
  const std::int32_t counted = Counted({{51, 54, 0}, {59, 60, 5}, {66, 67, 7}, {70, 72, 10}}, button);
  if (counted != -1) {
    return counted;
  }
  return Grouped({{55, 58, 4}, {61, 65, 4}, {68, 69, 9}, {73, 77, 9}}, button);
}

// Both paint ranges restart at 1, so buttons 63 and 75 both give colour 3; the upgrade type tells
// them apart.
std::int32_t ButtonToPaintColour(std::int32_t button) { return Counted({{61, 65, 1}, {73, 77, 1}}, button); }

std::int32_t ButtonToGreenTech(std::int32_t button) { return Counted({{107, 119, 0}}, button); }

std::int32_t ButtonToDistrictUpgrade(std::int32_t button) { return Counted({{83, 88, 0}}, button); }

std::int32_t ButtonToSmartGrid(std::int32_t button) {
  // The values do not follow button order, so each button has a span of its own.
  return Grouped({{94, 94, 0}, {95, 95, 2}, {96, 96, 3}, {97, 97, 1}}, button);
}

std::int32_t ButtonToNatureType(std::int32_t button) {
  return Grouped({{39, 39, 0}, {42, 44, 0}, {40, 40, 1}, {45, 47, 1}, {41, 41, 2}, {48, 50, 2}}, button);
}

std::int32_t ButtonToMaterialsPackage(std::int32_t button) { return Counted({{89, 93, 0}}, button); }

float ButtonToCreditSale(std::int32_t button) {
  switch (button) {
    case 98:
      return 5000.0f;
    case 99:
      return 10000.0f;
    case 100:
      return 25000.0f;
    case 101:
      return 50000.0f;
    case 102:
      return 100000.0f;
    default:
      return 0.0f;
  }
}

// The key is a desk group, not a button, and the two number ranges overlap: desk group 10 gives 6
// here, but button 10 gives 4 in ButtonToStructureGroup.
std::int32_t ButtonGroupToStructureGroup(std::int32_t group) {
  return Grouped({{8, 8, 1},
                  {9, 9, 2},
                  {10, 10, 6},
                  {11, 11, 12},
                  {12, 12, 13},
                  {13, 13, 14},
                  {14, 14, 20},
                  {15, 15, 21},
                  {16, 16, 22}},
                 group);
}

std::int32_t StructureGroupToGreenTech(std::int32_t group) {
  return Grouped({{1, 1, 0},
                  {2, 2, 1},
                  {4, 4, 3},
                  {6, 6, 2},
                  {8, 8, 4},
                  {12, 12, 5},
                  {13, 13, 6},
                  {14, 14, 7},
                  {16, 16, 8},
                  {17, 17, 9},
                  {18, 18, 10},
                  {19, 19, 11},
                  {26, 26, 12}},
                 group);
}
