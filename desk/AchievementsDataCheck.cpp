/*
 * Checks the data behind the achievements' box and screen and reports what it finds as asset
 * problems, without stopping at the first. Three separate passes cover the texts, the screen's
 * scene and the number tables. The last two run the game's own loaders with the shared problem
 * listener set aside, and put it back before they report their own findings.
 */
#include "desk/AchievementsDataCheck.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "desk/AchievementBox.h"
#include "desk/AchievementsPuzzle.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "town/GameData.h"
#include "town/GameDataFiles.h"
#include "town/LevelFile.h"
#include "town/ParameterNames.h"
#include "town/TokenVocabulary.h"

namespace {

constexpr std::u16string_view kScreenScene = u"scenes\\achievements.qvf";
// The same line length as the achievement box reads with, so both see the same lines.
constexpr std::size_t kLineUnits = 512;

void BadData(const std::u16string& what) { ReportAssetProblem(AssetProblem::kBadData, what); }

void CheckTexts() {
  std::unique_ptr<ArchiveFile> file = OpenUnicodeText(CAchievementBox::kTextFile);
  if (file == nullptr) {
    return;
  }
  std::size_t lines = 0;
  ForEachTableLine(*file, kLineUnits, [&](std::u16string_view line) {
    std::u16string number;
    std::u16string title;
    SplitFields(line, u"\t", &number, &title, nullptr, nullptr, nullptr);
    // Measured before any cut: the box would show a title of 33 units without its last one.
    if (title.size() > CAchievementBox::kTitleUnits) {
      ReportAssetProblem(AssetProblem::kBadLine, FormatW(u"the title has more than %d units", CAchievementBox::kTitleUnits),
                         PlaceOfLine(*file));
    }
    ++lines;
    return true;
  });
  // Lines are matched by position, so a line left out in the middle shows as a missing one at the
  // end. The numbers reported count from 0: were 45 needed and 43 present, 43 and 44 would be
  // reported.
  for (std::size_t missing = lines; missing < CAchievementsPuzzle::kAchievements; ++missing) {
    BadData(FormatW(u"%s: no line for achievement %d", CAchievementBox::kTextFile, missing));
  }
}

void CheckScreenScene() {
  if (gArchiveManager == nullptr || !gArchiveManager->FileExists(kScreenScene)) {
    BadData(FormatW(u"%s: the achievements screen has no scene", kScreenScene));
    return;
  }
  // The scene's own problems are the scene check's to report.
  AssetProblemListener reporting = SetAssetProblemListener({});
  CScene scene;
  scene.Load(kScreenScene);
  // Has to come before the loop below, or its reports would go to the empty listener. The old
  // listener was moved out by the swap, so this is its only copy here.
  SetAssetProblemListener(std::move(reporting));
  // Runs one step past the icons: the extra last pass looks for small_star.
  for (std::size_t i = 0; i <= CAchievementsPuzzle::kAchievements; ++i) {
    const std::u16string name = i < CAchievementsPuzzle::kAchievements ? CAchievementsPuzzle::IconName(i) : u"small_star";
    if (scene.FindObject(name, 1, 0) == nullptr) {
      BadData(FormatW(u"%s: no object \"%s\"", kScreenScene, name));
    }
  }
}

void CheckTables() {
  GameData data;
  BuildTokenMap(data.tokens);
  // The tables' own problems are the town's check to report.
  AssetProblemListener reporting = SetAssetProblemListener({});
  LoadGameDataFiles(data);
  SetAssetProblemListener(std::move(reporting));
  for (const std::u16string_view name : {kScoreMaxPointsPerUpdateParameter, kScoreboxStarBonusTimeParameter}) {
    // Written as "not above 0" rather than "at most 0" so that a value that is not a number fails
    // as well.
    if (!(data.parameters[name] > 0.0f)) {
      BadData(FormatW(u"%s: \"%s\" is not above 0", kGameDataTables[0].path, name));
    }
  }
  for (std::int32_t district = 0; district < kDistrictCount; ++district) {
    // A district without a scene file needs no maxima, so it is passed over. With no archive
    // manager this skips every district.
    if (gArchiveManager == nullptr || !gArchiveManager->FileExists(DistrictScenePath(district))) {
      continue;
    }
    const auto found = data.districtParameters.find(district);
    // A district with a scene but no row gets default-made maxima and still goes through the test
    // below, rather than being skipped.
    const DistrictParameters maxima = found != data.districtParameters.end() ? found->second : DistrictParameters{};
    // Both meters are tested on their own, so one district can give two reports.
    for (const auto& [meter, maximum] : {std::pair{u"happiness", maxima.happinessMax},
                                         std::pair{u"environment", maxima.environmentMax}}) {
      if (!(maximum > 0.0f)) {
        BadData(FormatW(u"%s: district %d's %s maximum is not above 0", kGameDataTables[1].path, district, meter));
      }
    }
  }
}

}  // namespace

// A pass that returns early, for a missing text file or scene, ends only itself and the later ones
// still run.
void CheckAchievementData() {
  CheckTexts();
  CheckScreenScene();
  CheckTables();
}
