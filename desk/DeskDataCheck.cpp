/*
 * Loads the game's tables into a GameData of its own and reports what the desk would find missing
 * or unfit there. CheckDeskData looks at the text keys and the named rows first, then walks the
 * campaign and sandbox level files in number order. The levels must come after the tables, because
 * goal lines are read with the loaded tokens and goal texts, and the default bonus days are a
 * loaded parameter. A finding does not end the run, so one run can report many problems.
 */
#include "desk/DeskDataCheck.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "desk/QuillhavenDesk.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DObject.h"
#include "town/GameData.h"
#include "town/GameDataFiles.h"
#include "town/LevelFile.h"
#include "town/LevelGoal.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

// The town's check asks for the level line's "cur_level" and "cur_day".
constexpr std::array<std::u16string_view, 15> kDeskTextsReadByDesk = {
    u"meter_star_rating_0",       u"meter_star_rating_1",    u"meter_happiness_level",
    u"meter_environment_level",   u"meter_materials_available", u"meter_daily_tax_income",
    u"meter_daily_energy_credits", u"goals",                 u"sandbox",
    u"old_homes_sum",             u"new_homes_sum",          u"lot_in_construction",
    u"lot_being_demolished",      u"lot_being_upgraded",     u"lot_being_painted"};
constexpr auto kLevelsLooked = static_cast<std::int32_t>(CQuillhaven::kCampaignLevels);

void Missing(std::u16string_view table, const std::u16string& what) {
  ReportAssetProblem(AssetProblem::kBadData, std::u16string(table) + u": " + what);
}

// Rows maps a number to a record, and text picks the field that must not be empty. A message reads
// like "group 12 has no title".
template <typename Rows, typename Text>
void CheckNamed(const Rows& rows, std::u16string_view table, std::u16string_view row, std::u16string_view what,
                Text text) {
  for (const auto& [key, record] : rows) {
    if (text(record).empty()) {
      Missing(table, FormatW(u"%s %d has no %s", row, key, what));
    }
  }
}

// The placeholders of the goal's kind in its text, as FormatGoalText finds them.
std::size_t Placeholders(const LevelGoal& goal) {
  // Only the placeholder of the goal's own kind is counted: %s for the two goals with amounts, %d
  // for the others.
  const bool amount = goal.type == LevelGoal::kReachDailyIncome || goal.type == LevelGoal::kReachDailyEnergyCredits;
  const std::u16string_view placeholder = amount ? u"%s" : u"%d";
  const std::u16string_view text = goal.display_text;
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    // An escaped percent sign is stepped over as a pair, or the second half of "%%d" would be
    // taken for a placeholder. "%d of %d%%" counts 2.
    if (text.substr(at, 2) == u"%%") {
      at += 2;
    } else if (text.substr(at, 2) == placeholder) {
      ++count;
      at += 2;
    } else {
      ++at;
    }
  }
  return count;
}

// The values the desk fills a goal's text with: a target, or the counters its option names.
std::size_t ValuesFilled(const LevelGoal& goal) {
  switch (goal.type) {
    case LevelGoal::kReachDailyIncome:
    case LevelGoal::kReachDailyEnergyCredits:
    case LevelGoal::kRaiseHappinessLevel:
    case LevelGoal::kRaiseEnvironmentLevel:
      return 1;
    default:
      return GoalCounters(goal).size();
  }
}

void CheckCalendar(bool sandbox, std::int32_t days) {
  const std::u16string page = CQuillhavenDesk::CalendarFile(sandbox, days);
  if (!C2DObject::ImageFileExists(page)) {
    ReportAssetProblem(AssetProblem::kMissingFile, page);
  }
}

// A level's calendar page, from its days for the bonus, and its goals' texts.
void CheckLevel(ArchiveFile& file, std::u16string_view path, bool sandbox, GameData& data) {
  ReadLevelHeader(file, path);
  // The default holds unless the level sets its own days; if several lines set them, the last one
  // wins.
  auto days = static_cast<std::int32_t>(data.Parameter(kDefaultDaysForBonusParameter));
  LevelLine line;
  // The three loops read on from one file position: settings up to the script marker, then past
  // the script to the goals marker, then the goals. Without a marker, the loop looking for it runs
  // to the end of the file and the later ones find nothing.
  while (ReadLevelLine(file, line) && !line.Is(kLevelScriptMarker)) {
    if (ParameterKeywordOf(line.Token(0)) == LevelParameterKeyword::kSetDayBonus) {
      days = WideToInt(line.Token(1));
    }
  }
  if (!sandbox) {
    CheckCalendar(false, days);
  }
  while (ReadLevelLine(file, line) && !line.Is(kLevelGoalsMarker)) {
  }
  while (ReadLevelLine(file, line)) {
    const GoalKeyword* keyword = GoalKeywordOf(line.Token(0));
    if (keyword == nullptr) {
      continue;
    }
    const auto goal = ReadGoalLine(line, *keyword, data.tokens, data.goalTexts);
    // Fewer placeholders than values is no problem; only one that would stay unfilled is reported.
    if (goal && Placeholders(*goal) > ValuesFilled(*goal)) {
      ReportAssetProblem(AssetProblem::kBadLine,
                         FormatW(u"the goal's text has more placeholders than the goal fills: \"%s\"",
                                 goal->display_text),
                         AssetPlace{path, line.number});
    }
  }
}

void CheckLevels(std::u16string_view format, std::int32_t last, bool sandbox, GameData& data) {
  for (std::int32_t level = 1; level <= last; ++level) {
    const std::u16string path = FormatW(format, level);
    // The walk ends at the first number without a file: with levels 1 to 3 and 5 present, 5 is not
    // looked at. A file that exists but does not open is only passed over.
    if (gArchiveManager == nullptr || !gArchiveManager->FileExists(path)) {
      return;
    }
    if (auto file = OpenUnicodeText(path)) {
      CheckLevel(*file, path, sandbox, data);
    }
  }
}

}  // namespace

void CheckDeskData() {
  GameData data;
  BuildTokenMap(data.tokens);
  {
    // The tables' own problems are the town's check's to report.
    AssetProblemListener reporting = SetAssetProblemListener({});
    LoadGameDataFiles(data);
    // The listener must be back before the checks below, which report through it.
    SetAssetProblemListener(std::move(reporting));
  }
  // The numbers 8, 3, 6 and 7 are positions in kGameDataTables and must follow any change to its
  // order.
  const std::u16string_view deskTexts = kGameDataTables[8].path;
  for (const std::u16string_view key : kDeskTextsReadByDesk) {
    if (!data.deskTexts.contains(key)) {
      Missing(deskTexts, u"no \"" + std::u16string(key) + u"\"");
    }
  }
  CheckNamed(data.structureBuildRecords, kGameDataTables[3].path, u"group", u"title",
             [](const StructureBuildRecord& record) { return record.title; });
  CheckNamed(data.structureUpgradeRecords, kGameDataTables[6].path, u"upgrade", u"name",
             [](const StructureUpgradeRecord& record) { return record.name; });
  CheckNamed(data.lotDescriptions, kGameDataTables[7].path, u"lot kind", u"name",
             [](const LotDescriptionRecord& record) { return record.name; });
  // The sandbox's page is checked once here, so CheckLevel leaves it out for each sandbox level.
  CheckCalendar(true, 0);
  CheckLevels(u"text\\level_%d.csv", kLevelsLooked, false, data);
  CheckLevels(u"text\\sandbox_%d.csv", kLevelsLooked, true, data);
}
