/*
 * Checks the game-data tables and the level files and passes what is missing or unusable to the
 * asset problems' listener, carrying on after a problem so that one run can report many. The
 * tables are checked for the rows, parameters and texts that the code asks for by number or key,
 * and then for values out of range. Each level file that opens is read once from front to back:
 * header, parameters, script, goals. That order is fixed, because each section's reader starts
 * where the one before it stopped. The header's district supplies the lot ids that the parameter
 * and script checks compare against.
 */
#include "town/TownDataCheck.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "town/Lot.h"
#include "town/GameDataFiles.h"
#include "town/LevelFile.h"
#include "town/NumberFont.h"
#include "town/ParameterNames.h"
#include "town/ScriptDataCheck.h"

namespace {

// The rows the code reads by number, and the desk texts it reads by key.
constexpr std::int32_t kUpgradeRows = 13;
// Row counts, not highest keys: 13 rows means the keys 0 to 12 must be there. Rows with higher
// keys are not looked at.
constexpr std::int32_t kGreenTechRows = 13;
constexpr std::int32_t kDistrictUpgradeRows = 6;
constexpr std::int32_t kLotKindRows = 5;
constexpr size_t kMaterialsPackages = 5;
constexpr std::array<std::u16string_view, 5> kDeskTextsReadByCode = {u"cur_level", u"cur_day", kNumericSeparatorText,
                                                                     kDollarSignText, u"continue"};

void Missing(std::u16string_view table, const std::u16string& what) {
  ReportAssetProblem(AssetProblem::kBadData, std::u16string(table) + u": no " + what);
}

// A template because the tables hold different record types; all it needs is a contains() that
// takes the key. With a count of 6 and the keys 0 to 4 present, it reports only row 5.
template <typename Rows>
void CheckRows(const Rows& rows, std::int32_t count, std::u16string_view table, std::u16string_view row) {
  for (std::int32_t key = 0; key < count; ++key) {
    if (!rows.contains(key)) {
      Missing(table, FormatW(u"%s %d", row, key));
    }
  }
}

// The separator and the currency sign are drawn by the number font: each must
// be a sign it has a picture for (a blank also serves as the separator).
void CheckNumberFontSign(const GameData& data, std::u16string_view key, bool blankServes) {
  const auto text = data.deskTexts.find(key);
  // An absent text is left alone here, since CheckGameDataTables already reports it through
  // kDeskTextsReadByCode.
  if (text == data.deskTexts.end()) {
    return;
  }
  // Only the first character is judged. An empty text has no front(), so a default glyph takes its
  // place.
  const NumberGlyph glyph = text->second.empty() ? NumberGlyph{} : NumberGlyphOf(text->second.front());
  // A sign that also hides the character after it is refused, even though the font knows it.
  const bool drawn = (glyph.kind == NumberGlyph::Kind::kSign && !glyph.hidesNext) ||
                     (blankServes && glyph.kind == NumberGlyph::Kind::kBlank);
  if (!drawn) {
    // Tables are named by their position in kGameDataTables, here and in the checks below; if that
    // array is reordered, these indices must follow or the reports name the wrong file.
    ReportAssetProblem(AssetProblem::kBadData, std::u16string(kGameDataTables[8].path) + u": \"" +
                                                   std::u16string(key) + u"\" is no sign the number font draws");
  }
}

// The parameters that must be above 0: a day, a purchase or a counter of no
// length would end or jump at once, and a cap of 0 takes everything away.
constexpr std::array<std::u16string_view, 10> kPositiveParameters = {
    kMaxTimePerDayParameter,           kResearchGreentechMaxTimeParameter, kBuyMaterialsMaxTimeParameter,
    kBuyDistrictUpgradeMaxTimeParameter, kSellEnergyCreditsMaxTimeParameter, kResourceMaxPointsPerUpdateParameter,
    kGameMaxDaysParameter,             kGameMaxMoneyParameter,             kGameMaxMaterialsParameter,
    kGameMaxEnergyCreditsParameter};

void CheckPositiveParameters(GameData& data) {
  for (const std::u16string_view name : kPositiveParameters) {
    // Written as a negated "above" so that a value that is not a number is reported too. An absent
    // parameter is skipped here.
    if (data.parameters.Has(name) && !(data.parameters[name] > 0.0f)) {
      ReportAssetProblem(AssetProblem::kBadData,
                         std::u16string(kGameDataTables[0].path) + u": \"" + std::u16string(name) + u"\" is not above 0");
    }
  }
}

// A cost below 0 would pay the player for buying.
void CheckCost(std::u16string_view table, std::u16string_view row, std::int32_t key, float cost) {
  // The negated comparison also catches a cost that is not a number; a cost of exactly 0 passes.
  if (!(cost >= 0.0f)) {
    ReportAssetProblem(AssetProblem::kBadData, FormatW(u"%s: %s %d costs less than nothing", table, row, key));
  }
}

void CheckCosts(const GameData& data) {
  for (const auto& [group, record] : data.structureBuildRecords) {
    // The smaller of the two prices decides, so one call covers both: 500 money and -20 materials
    // give -20, and the row is reported once.
    CheckCost(kGameDataTables[3].path, u"group", group, std::min(record.money, record.materials));
  }
  for (const auto& [tech, record] : data.greenTechRecords) {
    CheckCost(kGameDataTables[4].path, u"green tech", tech, record.cost);
  }
  for (const auto& [upgrade, record] : data.districtUpgradeRecords) {
    CheckCost(kGameDataTables[5].path, u"district upgrade", upgrade, std::min(record.money, record.materials));
  }
  for (const auto& [upgrade, record] : data.structureUpgradeRecords) {
    CheckCost(kGameDataTables[6].path, u"upgrade", upgrade, std::min(record.money, record.materials));
  }
  // The packages are a plain list, so a package's number is its position in it.
  for (std::size_t package = 0; package < data.materialsCosts.size(); ++package) {
    CheckCost(kGameDataTables[2].path, u"package", static_cast<std::int32_t>(package),
              data.materialsCosts[package].cost);
  }
}

// A problem of one line of a level file.
void LineProblem(std::u16string_view path, const LevelLine& line, const std::u16string& what) {
  ReportAssetProblem(AssetProblem::kBadLine, what, AssetPlace{path, line.number});
}

// A token that serves as an index must be one of its table's ("ANY" only where it means any).
void CheckToken(std::u16string_view path, const LevelLine& line, std::size_t index,
                std::span<const std::string_view> table, bool anyServes) {
  const std::u16string_view token = line.Token(index);
  // An empty table means that the token is no index into a vocabulary, and whatever stands there
  // passes. Callers rely on this to pass every keyword or field through without sorting them
  // first.
  if (table.empty() || TokenInTable(token, table) || (anyServes && token == kAnyToken)) {
    return;
  }
  LineProblem(path, line, FormatW(u"\"%s\" is no token that %s takes", token, line.Token(0)));
}

// The lot ids of the district's scene; none when the scene does not load or its lots are not the town's.
std::vector<std::int32_t> SceneLotIds(std::int32_t district) {
  std::vector<std::int32_t> ids;
  // The scene's own problems are the scene check's to report, when it starts the scene.
  AssetProblemListener reporting = SetAssetProblemListener({});
  CScene scene;
  // Loaded with the listener muted; the earlier listener is held in reporting meanwhile.
  const bool loaded = scene.Load(DistrictScenePath(district));
  // Put back before the early return below, or a scene that fails to load would silence all later
  // reports.
  SetAssetProblemListener(std::move(reporting));
  if (!loaded) {
    return ids;
  }
  std::vector<CSceneObject*> objects;
  scene.CollectObjectsByTag(kLotTag, objects);
  for (CSceneObject* object : objects) {
    // An object can carry the lot tag and still be of another class; the cast then gives null and
    // the object is passed over.
    if (const auto* lot = dynamic_cast<const CLot*>(object)) {
      ids.push_back(lot->LotId());
    }
  }
  return ids;
}

void CheckLevelParameters(ArchiveFile& file, std::u16string_view path, const std::vector<std::int32_t>& lotIds,
                          bool sceneRead, const GameData& data) {
  LevelLine line;
  // The marker line is read before the test ends the loop, so the file is left at the first line
  // of the script. Without a marker this loop runs to the end of the file and leaves nothing for
  // the later sections.
  while (ReadLevelLine(file, line) && !line.Is(kLevelScriptMarker)) {
    const LevelParameterKeyword keyword = ParameterKeywordOf(line.Token(0));
    if (keyword == LevelParameterKeyword::kLockLot) {
      for (const std::int32_t id : LockedLotList(line.Token(1))) {
        // Without the lots of the scene, every locked lot would look unknown, so none is reported.
        if (sceneRead && std::find(lotIds.begin(), lotIds.end(), id) == lotIds.end()) {
          LineProblem(path, line, FormatW(u"the district has no lot %d to lock", id));
        }
      }
    } else if (keyword == LevelParameterKeyword::kOverride) {
      const std::u16string_view name = line.Token(0);
      // A word that is no parameter keyword counts as the override of a parameter. It is accepted
      // if the data file holds that name or the code reads it, so a parameter missing from the
      // file is not reported again in the levels that set it.
      const bool known = data.parameters.Has(name) ||
                         std::find(kParametersReadByCode.begin(), kParametersReadByCode.end(), name) !=
                             kParametersReadByCode.end();
      if (!known) {
        LineProblem(path, line, FormatW(u"\"%s\" is no keyword and no parameter", name));
      }
    } else {
      // Keywords that unlock nothing from a vocabulary depend on CheckToken letting an empty table
      // pass.
      CheckToken(path, line, 1, UnlockTable(keyword), false);
    }
  }
}

void CheckLevelGoals(ArchiveFile& file, std::u16string_view path, bool campaign, const GameData& data) {
  LevelLine line;
  std::size_t goals = 0;
  // Goals are the last section, so this reads to the end of the file.
  while (ReadLevelLine(file, line)) {
    const GoalKeyword* keyword = GoalKeywordOf(line.Token(0));
    if (keyword == nullptr) {
      LineProblem(path, line, FormatW(u"\"%s\" is no goal", line.Token(0)));
      // A line with an unknown keyword is not counted as a goal: a campaign level whose only goal
      // is misspelled gets this report and the one about having no goal.
      continue;
    }
    ++goals;
    // Such a goal still counts toward the total, and its fields are still checked below.
    if (keyword->type == LevelGoal::kBuyMaterials) {
      LineProblem(path, line, u"nothing counts a buy_materials goal: it can never be met");
    }
    for (std::size_t i = 0; i < keyword->fields.size(); ++i) {
      // Token 0 is the keyword, so field i stands at token i + 1.
      const GoalField field = keyword->fields[i];
      if (field == GoalField::kText) {
        // Without a goal-text table (reported as missing) no text is there to look for.
        if (!data.goalTexts.empty() && !data.goalTexts.contains(line.Token(i + 1))) {
          LineProblem(path, line, FormatW(u"no goal text \"%s\"", line.Token(i + 1)));
        }
      } else if (field != GoalField::kUseVar || !line.Token(i + 1).empty()) {
        // "ANY" is accepted only for a structure, a group or an upgrade. The use-var field may be
        // left empty, in which case this check is not reached.
        const bool anyServes = field == GoalField::kStructure || field == GoalField::kGroup ||
                               field == GoalField::kUpgrade;
        CheckToken(path, line, i + 1, GoalFieldTable(field), anyServes);
      }
    }
  }
  // Only campaign levels need a goal; a sandbox file without one passes.
  if (campaign && goals == 0) {
    ReportAssetProblem(AssetProblem::kBadData, std::u16string(path) + u": a campaign level without a goal never ends");
  }
}

// Every section of one level file: what its lines name must be there.
void CheckLevelFile(ArchiveFile& file, std::u16string_view path, bool campaign, const GameData& data) {
  // Must come first: it moves the file past the header and gives the district that decides whether
  // lots can be checked.
  const LevelHeader header = ReadLevelHeader(file, path);
  std::vector<std::int32_t> lotIds;
  bool sceneRead = false;
  if (!header.district) {
    // A line with a token of no district is reported as it is read.
    if (header.districtLine == 0) {
      ReportAssetProblem(AssetProblem::kBadData, std::u16string(path) + u": no district");
    }
  } else if (gArchiveManager != nullptr && !gArchiveManager->FileExists(DistrictScenePath(*header.district))) {
    ReportAssetProblem(AssetProblem::kBadLine,
                       FormatW(u"district %d has no scene %s", *header.district, DistrictScenePath(*header.district)),
                       AssetPlace{path, header.districtLine});
  } else {
    // The list comes back empty both when the scene fails to load and when it holds no town lots;
    // either way the lot checks are switched off.
    lotIds = SceneLotIds(*header.district);
    // A scene whose lots another class reads (a tool's stand-in) tells nothing of them.
    sceneRead = !lotIds.empty();
  }
  CheckLevelParameters(file, path, lotIds, sceneRead, data);
  // The level number is passed on only for campaign files, so a sandbox script is not asked to end
  // its level or lead to another.
  CheckLevelScript(file, {path, campaign ? header.level : std::nullopt, lotIds, sceneRead});
  CheckLevelGoals(file, path, campaign, data);
}

}  // namespace

// The whole search is finished before the caller opens a file. Without an archive manager, or when
// FindFirst fails, the list is empty.
std::vector<std::u16string> ArchiveFiles(std::u16string_view folder, std::u16string_view part) {
  std::vector<std::u16string> paths;
  std::u16string path;
  if (gArchiveManager != nullptr && gArchiveManager->FindFirst(folder)) {
    while (gArchiveManager->FindNext(folder, path, part)) {
      paths.push_back(path);
    }
  }
  return paths;
}

void CheckGameDataTables() {
  GameData data;
  BuildTokenMap(data.tokens);
  LoadGameDataFiles(data);
  const std::u16string_view parameters = kGameDataTables[0].path;
  for (const std::u16string_view name : kParametersReadByCode) {
    if (!data.parameters.Has(name)) {
      Missing(parameters, u"\"" + std::u16string(name) + u"\"");
    }
  }
  CheckRows(data.structureBuildRecords, static_cast<std::int32_t>(kStructureGroupCount), kGameDataTables[3].path,
            u"group");
  CheckRows(data.greenTechRecords, kGreenTechRows, kGameDataTables[4].path, u"green tech");
  CheckRows(data.districtUpgradeRecords, kDistrictUpgradeRows, kGameDataTables[5].path, u"district upgrade");
  CheckRows(data.structureUpgradeRecords, kUpgradeRows, kGameDataTables[6].path, u"upgrade");
  CheckRows(data.lotDescriptions, kLotKindRows, kGameDataTables[7].path, u"lot kind");
  // Names the first absent package only: with 3 costs loaded it reports package 3 and does not
  // mention 4.
  if (data.materialsCosts.size() < kMaterialsPackages) {
    Missing(kGameDataTables[2].path, FormatW(u"package %d", data.materialsCosts.size()));
  }
  for (const std::u16string_view key : kDeskTextsReadByCode) {
    if (!data.deskTexts.contains(key)) {
      Missing(kGameDataTables[8].path, u"\"" + std::u16string(key) + u"\"");
    }
  }
  CheckPositiveParameters(data);
  CheckCosts(data);
  // Only the separator may be a blank; the currency sign has to have a picture.
  CheckNumberFontSign(data, kNumericSeparatorText, true);
  CheckNumberFontSign(data, kDollarSignText, false);
}

void CheckLevelFiles() {
  // Loaded once and then shared, read-only, by the checks of all level files.
  GameData data;
  BuildTokenMap(data.tokens);
  LoadGameDataFiles(data);
  if (gArchiveManager != nullptr && !gArchiveManager->FileExists(u"text\\level_1.csv")) {
    ReportAssetProblem(AssetProblem::kBadData, u"text\\level_1.csv: the campaign has no first level");
  }
  // The name pattern also tells the kind of level: files found by "\level_" are checked as
  // campaign levels, the others as sandbox levels.
  for (const std::u16string_view kind : {u"\\level_", u"\\sandbox_"}) {
    for (const std::u16string& path : ArchiveFiles(u"text\\", kind)) {
      // A file that does not open is passed over here, and the loop goes on with the next.
      if (auto file = OpenUnicodeText(path)) {
        CheckLevelFile(*file, path, kind == u"\\level_", data);
      }
    }
  }
}
