/*
 * Feeds short UTF-16 tables to the game data reader and checks which rows and fields end up in a
 * GameData. The fixture builds the token map first; its Read helper then finds the table's entry
 * by path and hands the reader the text past its opening mark. The cases fix how comment rows,
 * blank lines, repeated keys, short rows and overlong lines are treated, which differs from table
 * to table. The last test goes through LoadGameDataFiles and packed archives instead.
 */
#include "town/GameDataFiles.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStage.h"
#include "town/ParameterNames.h"
#include "town/TokenVocabulary.h"

namespace {

// The table of that file read from a UTF-16 text, into data whose token map is built.
class GameDataTest : public ::testing::Test {
 protected:
  // The map has to be there before a table is read: district rows name districts and meters by
  // token, and a row with an unknown token sets nothing.
  GameDataTest() { BuildTokenMap(data_.tokens); }

  // A failed ASSERT_TRUE or FAIL returns from this helper only, so the calling test still goes on
  // to its own expectations.
  void Read(std::u16string_view path, std::u16string_view text) {
    ArchiveFile file(Utf16TextFile(text));
    char16_t mark = 0;
    ASSERT_TRUE(file.ReadValue(mark));
    for (const GameDataTable& table : kGameDataTables) {
      if (table.path == path) {
        ReadGameDataTable(file, table, data_);
        return;
      }
    }
    FAIL() << "no table " << ToUtf8(path);
  }

  GameData data_;
};

// The size is asserted first because the loop indexes both lists by the table's number.
TEST_F(GameDataTest, TheTablesAreReadInTheirOrderWithTheirLineLimits) {
  const std::vector<std::u16string_view> paths = {
      u"text\\quillhaven_parameters.csv", u"text\\district_parameters.csv", u"text\\materials_costs.csv",
      u"text\\structure_build.csv",       u"text\\greentech_research.csv",  u"text\\district_upgrades.csv",
      u"text\\structure_upgrades.csv",    u"text\\lot_descriptions.csv",    u"text\\mayors_desk_text.csv",
      u"text\\goal_text.csv"};
  const std::vector<size_t> limits = {512, 512, 512, 512, 2048, 2048, 512, 512, 512, 1024};
  ASSERT_EQ(kGameDataTables.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(kGameDataTables[i].path, paths[i]);
    EXPECT_EQ(kGameDataTables[i].lineUnits, limits[i]) << ToUtf8(paths[i]);
  }
}

// The second lot_build_time row replaces 5 with 7, the # row with 9 is passed over, and a field
// after the value is ignored, so max_time_per_day is 30.5.
TEST_F(GameDataTest, ParametersTakeTheLastRowOfANameAndAMissingOneReadsZeroAndIsAdded) {
  Read(u"text\\quillhaven_parameters.csv",
       u"lot_build_time\t5\n"
       u"#lot_build_time\t9\n"
       u"max_time_per_day\t30.5\textra\n"
       u"lot_build_time\t7\n");
  EXPECT_EQ(data_.Parameter(kLotBuildTimeParameter), 7.0f);
  EXPECT_EQ(data_.Parameter(kMaxTimePerDayParameter), 30.5f);
  // Asked before the read below, since Parameter itself adds a name it does not find, with the
  // value 0.
  EXPECT_FALSE(data_.parameters.Has(kStartMoneyParameter));
  EXPECT_EQ(data_.Parameter(kStartMoneyParameter), 0.0f);
  EXPECT_TRUE(data_.parameters.Has(kStartMoneyParameter));
}

TEST_F(GameDataTest, ARealBeyondAFloatIsHeldAtTheLargestFloat) {
  // Both values lie far outside a float's range of about 3.4e38 and are clamped with their sign
  // kept instead of becoming infinite.
  Read(u"text\\quillhaven_parameters.csv", u"big\t1e300\nsmall\t-1e300\n");
  EXPECT_EQ(data_.Parameter(u"big"), std::numeric_limits<float>::max());
  EXPECT_EQ(data_.Parameter(u"small"), -std::numeric_limits<float>::max());
}

// Only the first two rows set something: the keyword matches in either case, and both name a known
// district and a meter with a maximum. The others fail on one point apiece: a # in front, a meter
// without a maximum, another keyword, an unknown district, an unknown meter, and a known token
// that is no district.
TEST_F(GameDataTest, DistrictMaximaCountOnlyForTheKeywordAndKnownTokens) {
  LogCapture log;
  Read(u"text\\district_parameters.csv",
       u"METER_SET_MAX_LEVEL\tURBAN_DISTRICT\tHAPPINESS_LEVEL_METER\t80\n"
       u"meter_set_max_level\tURBAN_DISTRICT\tENVIRONMENT_LEVEL_METER\t60\n"
       u"#meter_set_max_level\tURBAN_DISTRICT\tHAPPINESS_LEVEL_METER\t5\n"
       u"meter_set_max_level\tURBAN_DISTRICT\tLEVEL_PRGRESS_METER\t5\n"
       u"meter_set_other\tURBAN_DISTRICT\tHAPPINESS_LEVEL_METER\t5\n"
       // An unknown district would read as district 0: it sets nothing.
       u"meter_set_max_level\tNO_SUCH_DISTRICT\tHAPPINESS_LEVEL_METER\t5\n"
       u"meter_set_max_level\tAGRICULTURAL_DISTRICT\tNO_SUCH_METER\t5\n"
       u"meter_set_max_level\tGROUP_OLD_HOME\tHAPPINESS_LEVEL_METER\t5\n");
  ASSERT_EQ(data_.districtParameters.size(), 9u);
  EXPECT_EQ(data_.districtParameters[8].happinessMax, 80.0f);
  EXPECT_EQ(data_.districtParameters[8].environmentMax, 60.0f);
  for (std::int32_t district = 0; district < 8; ++district) {
    EXPECT_EQ(data_.districtParameters[district].happinessMax, 0.0f) << district;
    EXPECT_EQ(data_.districtParameters[district].environmentMax, 0.0f) << district;
  }
  EXPECT_TRUE(log.Contains("District Parameters, ERROR: UNKNOWN METER."));
  EXPECT_TRUE(log.Contains("NO_SUCH_DISTRICT"));
  // Lines are counted from one with the # row included, which makes the NO_SUCH_DISTRICT row the
  // sixth.
  EXPECT_TRUE(log.Contains("text\\district_parameters.csv line 6"));
  // Nothing was added to the token map.
  EXPECT_FALSE(data_.tokens.Has(u"NO_SUCH_DISTRICT"));
  EXPECT_FALSE(data_.tokens.Has(u"NO_SUCH_METER"));
}

TEST_F(GameDataTest, MaterialsPackagesKeepTheirOrderAndAnEmptyLineIsAPackageOfZeros) {
  Read(u"text\\materials_costs.csv",
       u"0\t10000\t1000\n"
       u"#1\t1\t1\n"
       u"\n"
       u"2\t50000.5\t4500\n");
  // The # row leaves no entry but the blank line does, so the list holds packages 0, 0 and 2: a
  // position in it is not the package number.
  ASSERT_EQ(data_.materialsCosts.size(), 3u);
  EXPECT_EQ(data_.materialsCosts[0].materials, 10000.0f);
  EXPECT_EQ(data_.materialsCosts[0].cost, 1000.0f);
  EXPECT_EQ(data_.materialsCosts[1].package, 0);
  EXPECT_EQ(data_.materialsCosts[1].materials, 0.0f);
  EXPECT_EQ(data_.materialsCosts[1].cost, 0.0f);
  EXPECT_EQ(data_.materialsCosts[2].package, 2);
  EXPECT_EQ(data_.materialsCosts[2].materials, 50000.5f);
}

// Fractions are cut off, not rounded: 250.75 becomes 250 and 50.9 becomes 50. The row for 5 ends
// after its money, which leaves its later numbers 0 and its texts empty, and the second row for 9
// replaces the first.
TEST_F(GameDataTest, StructureRowsTakeWholeCostsAndAShortRowLeavesTheRestEmpty) {
  Read(u"text\\structure_build.csv",
       u"0\tOld home\t250.75\t50.9\t40\t0\t-1\t-2\tAn old home\tDrafty.\t\"Snug, \"\"green\"\" now.\"\n"
       u"\n"
       u"#1\tnot read\n"
       u"5\tOld farm\t1500\n"
       u"9\tOld shop\t1\t1\t1\t1\t1\t1\tfirst\n"
       u"9\tOld shop\t2500\t500\t80\t0\t3\t3\tsecond\n");
  // A blank line is skipped here, unlike in the materials table; read as zeros it would take key 0
  // and wipe out the old home.
  ASSERT_EQ(data_.structureBuildRecords.size(), 3u);
  const StructureBuildRecord& home = data_.structureBuildRecords.at(0);
  EXPECT_EQ(home.name, u"Old home");
  EXPECT_EQ(home.money, 250.0f);
  EXPECT_EQ(home.materials, 50.0f);
  EXPECT_EQ(home.income, 40.0f);
  EXPECT_EQ(home.happiness, -1.0f);
  EXPECT_EQ(home.environment, -2.0f);
  EXPECT_EQ(home.title, u"An old home");
  EXPECT_EQ(home.description, u"Drafty.");
  EXPECT_EQ(home.greenDescription, u"Snug, \"green\" now.");
  const StructureBuildRecord& farm = data_.structureBuildRecords.at(5);
  EXPECT_EQ(farm.money, 1500.0f);
  EXPECT_EQ(farm.materials, 0.0f);
  EXPECT_EQ(farm.income, 0.0f);
  EXPECT_EQ(farm.title, u"");
  EXPECT_EQ(farm.greenDescription, u"");
  EXPECT_EQ(data_.structureBuildRecords.at(9).title, u"second");
  EXPECT_EQ(data_.structureBuildRecords.at(9).money, 2500.0f);
}

// Tabs in a row count as one separator. An empty column therefore cannot hold a place: here the
// name is the fourth's row second field, although an empty one stands before it.
TEST_F(GameDataTest, EmptyFieldsCollapseSoTheLaterColumnsMoveForward) {
  Read(u"text\\lot_descriptions.csv", u"4\t\tEmpty lot\t\tFor homes.\n");
  EXPECT_EQ(data_.lotDescriptions.at(4).name, u"Empty lot");
  EXPECT_EQ(data_.lotDescriptions.at(4).description, u"For homes.");
}

// Structure upgrades carry income and energy credits between materials and happiness, while
// district upgrades go straight from materials to happiness, so the two column orders are not
// interchangeable.
TEST_F(GameDataTest, UpgradeTablesSkipTheirSecondColumn) {
  Read(u"text\\structure_upgrades.csv",
       u"12\tUPGRADE_COMMERCIAL_WIND_VANES\t900\t180\t0\t20\t1\t2\tWind vanes\tTurning.\n");
  const StructureUpgradeRecord& vanes = data_.structureUpgradeRecords.at(12);
  EXPECT_EQ(vanes.money, 900.0f);
  EXPECT_EQ(vanes.materials, 180.0f);
  EXPECT_EQ(vanes.income, 0.0f);
  EXPECT_EQ(vanes.energyCredits, 20.0f);
  EXPECT_EQ(vanes.happiness, 1.0f);
  EXPECT_EQ(vanes.environment, 2.0f);
  EXPECT_EQ(vanes.name, u"Wind vanes");
  EXPECT_EQ(vanes.description, u"Turning.");
  Read(u"text\\district_upgrades.csv",
       u"5\tDISTRICT_UPGRADE_SPEED_BUMPS\t1500\t300\t1\t2\tSpeed bumps\tSlower cars.\n");
  const DistrictUpgradeRecord& bumps = data_.districtUpgradeRecords.at(5);
  EXPECT_EQ(bumps.money, 1500.0f);
  EXPECT_EQ(bumps.materials, 300.0f);
  EXPECT_EQ(bumps.happiness, 1.0f);
  EXPECT_EQ(bumps.environment, 2.0f);
  EXPECT_EQ(bumps.name, u"Speed bumps");
}

// The trace is written even for a # row, so #4 shows up in the log while the records hold only 3.
TEST_F(GameDataTest, EveryGreenTechLineIsTracedWithItsFirstField) {
  LogCapture log;
  Read(u"text\\greentech_research.csv", u"3\t4000\tZero-energy home\tNo bills.\n#4\t1\n");
  EXPECT_EQ(data_.greenTechRecords.size(), 1u);
  EXPECT_EQ(data_.greenTechRecords.at(3).cost, 4000.0f);
  EXPECT_EQ(data_.greenTechRecords.at(3).description, u"No bills.");
  EXPECT_TRUE(log.Contains("green tech: 3"));
  EXPECT_TRUE(log.Contains("green tech: #4"));
}

TEST_F(GameDataTest, DeskTextsAreUnquotedAndAMissingOneIsEmpty) {
  Read(u"text\\mayors_desk_text.csv", u"cur_level\t\"Level \"\ncur_day\tDay\n#continue\tno\n");
  EXPECT_EQ(data_.DeskText(u"cur_level"), u"Level ");
  EXPECT_EQ(data_.DeskText(u"cur_day"), u"Day");
  EXPECT_EQ(data_.DeskText(u"continue"), u"");
  // Still two after asking for the missing text: DeskText, unlike Parameter, adds nothing.
  EXPECT_EQ(data_.deskTexts.size(), 2u);
}

// The key comes from the line's place in the file, so blank and # lines must count too; skipping
// one would shift the number of each later text.
TEST_F(GameDataTest, GoalTextsNumberEveryLineFromOneAndSplitNone) {
  Read(u"text\\goal_text.csv", u"Build a home.\n\n#Two\tfields\n");
  ASSERT_EQ(data_.goalTexts.size(), 3u);
  EXPECT_EQ(data_.goalTexts.at(u"GOAL_TEXT_1"), u"Build a home.");
  EXPECT_EQ(data_.goalTexts.at(u"GOAL_TEXT_2"), u"");
  EXPECT_EQ(data_.goalTexts.at(u"GOAL_TEXT_3"), u"#Two\tfields");
}

// The limit of 512 units keeps 511 characters of the 600, and the row after the cut line still
// reads as 6.
TEST_F(GameDataTest, ALineBeyondItsLimitIsCut) {
  const std::u16string name(600, u'a');
  Read(u"text\\quillhaven_parameters.csv", name + u"\t5\nnext\t6\n");
  EXPECT_TRUE(data_.parameters.Has(name.substr(0, 511)));
  EXPECT_EQ(data_.Parameter(u"next"), 6.0f);
}

// Through the archives: a table that is missing yields no rows and is
// reported; the others are read.
TEST(GameDataFiles, AMissingTableYieldsNoRowsAndIsReported) {
  SceneStage stage;
  stage.SetArchives({{u"text\\quillhaven_parameters.csv", Utf16TextFile(u"start_money\t20000\n")},
                     {u"text\\goal_text.csv", Utf16TextFile(u"Build.\n")}});
  std::vector<std::u16string> missing;
  const auto previous = SetAssetProblemListener([&missing](AssetProblem problem, std::u16string_view what, const std::optional<AssetPlace>&) {
    if (problem == AssetProblem::kMissingFile) {
      missing.emplace_back(what);
    }
  });
  GameData data;
  LoadGameDataFiles(data);
  // Put back before the list of missing files goes out of scope, since the listener writes to it
  // by reference.
  SetAssetProblemListener(previous);
  EXPECT_EQ(data.Parameter(kStartMoneyParameter), 20000.0f);
  EXPECT_EQ(data.goalTexts.size(), 1u);
  EXPECT_TRUE(data.structureBuildRecords.empty());
  EXPECT_TRUE(data.materialsCosts.empty());
  EXPECT_EQ(data.districtParameters.size(), 9u);
  // Ten tables less the two packed above. The first one reported is the second table, as the
  // reports follow the table order.
  EXPECT_EQ(missing.size(), 8u);
  EXPECT_EQ(missing.front(), u"text\\district_parameters.csv");
}

}  // namespace
