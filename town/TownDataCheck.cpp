#include "town/TownDataCheck.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "town/GameDataFiles.h"
#include "town/LevelFile.h"
#include "town/NumberFont.h"
#include "town/ParameterNames.h"

namespace {

// The rows the code reads by number, and the desk texts it reads by key.
constexpr std::int32_t kUpgradeRows = 13;
constexpr std::int32_t kGreenTechRows = 13;
constexpr std::int32_t kDistrictUpgradeRows = 6;
constexpr std::int32_t kLotKindRows = 5;
constexpr size_t kMaterialsPackages = 5;
constexpr std::array<std::u16string_view, 5> kDeskTextsReadByCode = {u"cur_level", u"cur_day", kNumericSeparatorText,
                                                                     kDollarSignText, u"continue"};

void Missing(std::u16string_view table, const std::u16string& what) {
  ReportAssetProblem(AssetProblem::kBadData, std::u16string(table) + u": no " + what);
}

template <typename Rows>
void CheckRows(const Rows& rows, std::int32_t count, std::u16string_view table, std::u16string_view row) {
  for (std::int32_t key = 0; key < count; ++key) {
    if (!rows.contains(key)) {
      Missing(table, FormatW(u"%s %d", row, key));
    }
  }
}

// The archive's files under the folder whose names contain the part.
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

// The separator and the currency sign are drawn by the number font: each must
// be a sign it has a picture for (a blank also serves as the separator).
void CheckNumberFontSign(const GameData& data, std::u16string_view key, bool blankServes) {
  const auto text = data.deskTexts.find(key);
  if (text == data.deskTexts.end()) {
    return;
  }
  const NumberGlyph glyph = text->second.empty() ? NumberGlyph{} : NumberGlyphOf(text->second.front());
  const bool drawn = (glyph.kind == NumberGlyph::Kind::kSign && !glyph.hidesNext) ||
                     (blankServes && glyph.kind == NumberGlyph::Kind::kBlank);
  if (!drawn) {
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
    if (data.parameters.Has(name) && !(data.parameters[name] > 0.0f)) {
      ReportAssetProblem(AssetProblem::kBadData,
                         std::u16string(kGameDataTables[0].path) + u": \"" + std::u16string(name) + u"\" is not above 0");
    }
  }
}

// A cost below 0 would pay the player for buying.
void CheckCost(std::u16string_view table, std::u16string_view row, std::int32_t key, float cost) {
  if (!(cost >= 0.0f)) {
    ReportAssetProblem(AssetProblem::kBadData, FormatW(u"%s: %s %d costs less than nothing", table, row, key));
  }
}

void CheckCosts(const GameData& data) {
  for (const auto& [group, record] : data.structureBuildRecords) {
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
  for (std::size_t package = 0; package < data.materialsCosts.size(); ++package) {
    CheckCost(kGameDataTables[2].path, u"package", static_cast<std::int32_t>(package),
              data.materialsCosts[package].cost);
  }
}

}  // namespace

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
  CheckNumberFontSign(data, kNumericSeparatorText, true);
  CheckNumberFontSign(data, kDollarSignText, false);
}

void CheckLevelFiles() {
  TokenMap tokens;
  BuildTokenMap(tokens);
  for (const std::u16string_view kind : {u"\\level_", u"\\sandbox_"}) {
    for (const std::u16string& path : ArchiveFiles(u"text\\", kind)) {
      auto file = OpenUnicodeText(path);
      if (!file) {
        continue;
      }
      const LevelHeader header = ReadLevelHeader(*file, tokens, path);
      if (!header.district) {
        ReportAssetProblem(AssetProblem::kBadData, path + u": no district");
      } else if (gArchiveManager != nullptr && !gArchiveManager->FileExists(DistrictScenePath(*header.district))) {
        ReportAssetProblem(AssetProblem::kBadLine,
                           FormatW(u"district %d has no scene %s", *header.district, DistrictScenePath(*header.district)),
                           AssetPlace{path, header.districtLine});
      }
    }
  }
}
