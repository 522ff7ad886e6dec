/*
 * Checks the numbers that script names stand for. BuildTokenMap fills a map from tables of names,
 * where a name's number is its place in the table counted on from the table's first number, and it
 * sets ANY to -1. Each test builds a map of its own, which matters because reading an unknown name
 * adds it.
 */
#include "town/TokenVocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/resources/WideText.h"
#include "town/GameEvents.h"

namespace {

TEST(TokenVocabulary, TokensReadTheirNumbers) {
  TokenMap tokens;
  BuildTokenMap(tokens);
  const struct {
    std::u16string_view token;
    std::int32_t number;
  } cases[] = {
      {u"GROUP_OLD_HOME", 0},
      {u"GROUP_NATURE_RESERVE", 22},
      {u"GROUP_NUCLEAR_POWER_PLANT", 26},
      {u"OLD_HOME_1", 1},
      {u"NATURE_RESERVE_1", 52},
      {u"NATURE_RESERVE_3", 54},
      {u"NUCLEAR_POWER_PLANT", 58},
      {u"UPGRADE_RESIDENTIAL_GOING_GREEN", 0},
      {u"UPGRADE_COMMERCIAL_WIND_VANES", 12},
      {u"COLOR_RED", 1},
      {u"COLOR_PINK", 5},
      {u"GREENTECH_ZERO_ENERGY_HOME", 3},
      {u"GREENTECH_NUCLEAR_POWER_PLANT", 12},
      {u"DISTRICT_UPGRADE_SPEED_BUMPS", 5},
      {u"USE_VAR_2_1", 4},
      {u"ENVIRONMENT_LEVEL_METER", 2},
      {u"NATURE_PATH", 1},
      {u"HAPPINESS_SMART_GRID", 3},
      {u"ALL_TABS", 3},
      {u"BUTTON_GROUP_GREENGUIDE_FACTOID", 39},
      {u"BUTTON_BACK", 0},
      {u"BUTTON_BUILD_PRE_FAB_HOME_1", 13},
      {u"BUTTON_UPGRADE_RESIDENTIAL_GOING_GREEN", 51},
      {u"BUTTON_DISTRICT_REP", 78},
      {u"BUTTON_DISTRICT_MATERIALS_10K", 89},
      {u"BUTTON_DISTRICT_WATTS_5K", 98},
      {u"BUTTON_RESEARCH_PRE_FAB_HOMES", 107},
      // The two research buttons stand as the level scripts name them.
      {u"BUTTON_RESEARCH_ECO_APARTMENTS", 110},
      {u"BUTTON_RESEARCH_ZERO_ENERGY_HOME", 111},
      {u"BUTTON_RESEARCH_SOLAR_ENERGY_FACILITY", 118},
      {u"EVENT_LOT_SELECTED", EVENT_LOT_SELECTED},
      {u"EVENT_CLICK", EVENT_CLICK},
      {u"AGRICULTURAL_DISTRICT", 0},
      {u"SUBURBEAST_DISTRICT", 5},
      {u"URBAN_DISTRICT", 8},
      {u"ANY", -1},
  };
  for (const auto& c : cases) {
    // Has must come before the read: [] adds a missing name with the number 0, so a lost
    // GROUP_OLD_HOME would otherwise still match its expected 0.
    EXPECT_TRUE(tokens.Has(c.token)) << ToUtf8(c.token);
    EXPECT_EQ(tokens[c.token], c.number) << ToUtf8(c.token);
  }
}

TEST(TokenVocabulary, AnUnknownNameReadsZeroAndIsAdded) {
  TokenMap tokens;
  BuildTokenMap(tokens);
  const size_t size = tokens.Size();
  EXPECT_FALSE(tokens.Has(u"NO_SUCH_TOKEN"));
  EXPECT_EQ(tokens[u"NO_SUCH_TOKEN"], 0);
  EXPECT_TRUE(tokens.Has(u"NO_SUCH_TOKEN"));
  EXPECT_EQ(tokens.Size(), size + 1);
  // Names are compared as written.
  EXPECT_EQ(tokens[u"old_home_1"], 0);
}

TEST(TokenVocabulary, TheTablesHaveTheirSizesAndNoNameStandsInTwo) {
  EXPECT_EQ(kGroupTokens.size(), 27u);
  // Structures count from 1, so the last of the 58 is 58, while groups count from 0 and the last
  // of the 27 is 26.
  EXPECT_EQ(kStructureTokens.size(), 58u);
  EXPECT_EQ(kButtonTokens.size(), 119u);
  EXPECT_EQ(kButtonGroupTokens.size(), 40u);
  EXPECT_EQ(kEventTokens.size(), static_cast<size_t>(EVENT_CLICK) + 1);
  std::set<std::string_view> names;
  size_t count = 0;
  for (const TokenTable& table : kTokenTables) {
    for (const std::string_view name : table.names) {
      names.insert(name);
      ++count;
    }
  }
  // The set drops repeats. A name standing in two tables would make it smaller than the count, and
  // in the map the later table's number would replace the earlier one.
  EXPECT_EQ(names.size(), count);
  TokenMap tokens;
  BuildTokenMap(tokens);
  EXPECT_EQ(tokens.Size(), count + 1);  // and "ANY"
}

TEST(TokenVocabulary, ATableBuiltAgainRenumbersItsNamesAndEndsWithAny) {
  TokenMap tokens;
  // Set to another number first, to show that building overwrites ANY instead of keeping what was
  // there.
  tokens.Set(u"ANY", 7);
  constexpr std::string_view kNames[] = {"FIRST", "SECOND"};
  BuildTokenMap(tokens, kNames, 10);
  BuildTokenMap(tokens, kNames, 20);
  EXPECT_EQ(tokens[u"FIRST"], 20);
  EXPECT_EQ(tokens[u"SECOND"], 21);
  EXPECT_EQ(tokens[u"ANY"], -1);
}

}  // namespace
