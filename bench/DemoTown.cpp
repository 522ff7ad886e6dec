/*
 * Brings up the town program around one scene, runs it frame by frame and takes it down again,
 * drawing through a recorder. The constructor sets the globals and managers and ends in Enter;
 * Leave undoes Enter, so a district can be left and entered again. The free functions set and
 * check the desk's state for a given town.
 */
#include "bench/DemoTown.h"

#include <filesystem>
#include <utility>

#include "desk/QuillhavenDesk.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "town/DeskIds.h"
#include "town/Quillhaven.h"
#include "town/RegisterTownClasses.h"

namespace {

// Over the district tab's second upgrade (bike paths) in the demo's row of
// seven 84-pixel buttons that ends at x 1015, from y 672.
constexpr float kBikePathsX = 1015.0f - 84.0f * 7.0f + 84.0f * 1.5f;
// Half a button below the row's top, 672 + 42 = 714; x comes to 1015 - 588 + 126 = 553, the middle
// of the second button.
constexpr float kBikePathsY = 714.0f;
constexpr std::int32_t kBikePathsButton = 86;

std::unique_ptr<ITownDesk> MakeDesk(CQuillhaven& town) { return std::make_unique<CQuillhavenDesk>(town); }

}  // namespace

DemoTown::DemoTown(std::u16string_view scenePath, Desk desk, const std::function<void()>& prepare)
    : recorder_(stage_.Renderer()),
      previousDesk_(SetTownDeskCreator(desk == Desk::kWith ? &MakeDesk : nullptr)),
      scenePath_(scenePath) {
  RegisterTownClasses();
  stage_.OpenArchives(std::filesystem::path(QH_GAME_DIR) / "data");
  gPlatform.renderer = &recorder_;
  interface_ = std::make_unique<CInterfaceManager>();
  popups_ = std::make_unique<CPopupManager>();
  if (prepare) {
    prepare();
  }
  Enter();
}

DemoTown::~DemoTown() {
  // Runs while the managers, recorder and stage still live, since members are destroyed only after
  // this body.
  Leave();
  SetTownDeskCreator(previousDesk_);
}

void DemoTown::Leave() {
  DeleteCurrentGameMode();
  // Only cleared, as town_ is a borrowed pointer and owns nothing.
  town_ = nullptr;
  gCurrentScene = nullptr;
  scene_.reset();
}

bool DemoTown::Enter() {
  if (scenePath_.empty()) {
    return false;
  }
  scene_ = std::make_unique<CScene>();
  if (!scene_->Load(scenePath_)) {
    return false;
  }
  gCurrentScene = scene_.get();
  scene_->Start();
  // Null when gPuzzle is unset or of another class, so a scene that loads without this town still
  // counts as not started.
  town_ = dynamic_cast<CQuillhaven*>(gPuzzle);
  return town_ != nullptr;
}

void DemoTown::RunFrame() {
  UpdateFrame(kFrameTime);
  RenderFrame();
  PresentFrame();
}

void PointAtTheBikePaths(CQuillhaven& town) {
  if (town.desk) {
    town.desk->SelectTab(kDistrictTab, false);
    town.desk->ShowGroup(kDistrictTab, kDistrictUpgradesGroup);
    town.desk->UpdateButtons();
  }
  gMouseX = kBikePathsX;
  gMouseY = kBikePathsY;
}

bool BikePathsBoxUp(const CQuillhaven& town) {
  const auto* desk = dynamic_cast<const CQuillhavenDesk*>(town.desk.get());
  return desk != nullptr && desk->GetActiveTabIndex() == kDistrictTab &&
         desk->GetCurrentGroup(kDistrictTab) == kDistrictUpgradesGroup &&
         desk->GetTab(kDistrictTab)->ButtonUnderMouse() == kBikePathsButton;
}
