// A town frame: update, render and present of a district of 60 lots (40 with
// a structure of 150x130 with alpha, 20 empty, some on their own ground) under
// the town game mode, the mouse over a lot so that the lots' hover test runs,
// on the headless software renderer; against the bare scene's frame: the same
// background and structure pictures at the same places as plain image
// objects, with no game mode.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ImageFiles.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/RegisterTownClasses.h"

namespace {

constexpr int kLots = 60;
constexpr int kColumns = 10;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kStructureWidth = 150;
constexpr int kStructureHeight = 130;
constexpr char16_t kTownPath[] = u"scenes\\district5.qvf";
constexpr char16_t kBarePath[] = u"scenes\\bare.qvf";

// Lot n: its centre, and its structure (every third lot is empty).
struct LotPlace {
  int x;
  int y;
  const char* structure;
};

LotPlace Place(int n) {
  static const char* const kStructures[] = {"OLD_HOME_1", "OLD_HOME_2", "OLD_FARM_1", "OLD_SHOP_1"};
  return {60 + n % kColumns * 100, 120 + n / kColumns * 100, n % 3 == 2 ? nullptr : kStructures[n % 4]};
}

std::string TownText() {
  std::string text = "scene scenes\\district5.qvf\npuzzle quillhaven\n"
                     "object 2DOB\n  name scenes\\district5\\background.png\n  z -5000\nend\n";
  for (int n = 0; n < kLots; ++n) {
    const LotPlace lot = Place(n);
    text += "object LOTX\n  x " + std::to_string(lot.x) + "\n  y " + std::to_string(lot.y) + "\n  lotId " +
            std::to_string(n + 1) + "\n";
    if (lot.structure != nullptr) {
      text += "  flags Occupied Residential\n  structure " + std::string(lot.structure) + "\n";
    } else {
      text += n % 2 == 0 ? "  flags Empty Natural\n" : "  flags Empty Residential\n";
    }
    text += "end\n";
  }
  return text;
}

// The same pictures where the lots draw them, as plain image objects.
std::string BareText() {
  static const char* const kFiles[] = {"old_home_1", "old_home_2", "old_farm_1", "old_shop_1"};
  std::string text = "scene scenes\\bare.qvf\nobject 2DOB\n  name scenes\\district5\\background.png\n  z -5000\nend\n";
  for (int n = 0; n < kLots; ++n) {
    const LotPlace lot = Place(n);
    const std::string file = lot.structure != nullptr ? std::string("scenes\\structures\\") + kFiles[n % 4] + ".png"
                             : n % 2 == 0             ? std::string("scenes\\foliage\\nature_lot.png")
                                                      : std::string();
    if (!file.empty()) {
      text += "object 2DOB\n  name " + file + "\n  x " + std::to_string(lot.x - kStructureWidth / 2) + "\n  y " +
              std::to_string(lot.y - kStructureHeight / 2) + "\n  z " + std::to_string(n) + "\nend\n";
    }
  }
  return text;
}

std::vector<std::uint8_t> Picture(int width, int height, std::uint32_t seed, bool alpha) {
  return EncodePng(width, height, PaintedPixels(width, height, seed, alpha));
}

const ArchiveEntries& TownData() {
  static const ArchiveEntries entries = [] {
    ArchiveEntries made{
        {kTownPath, CompileSceneText(TownText())},
        {kBarePath, CompileSceneText(BareText())},
        {u"scenes\\district5\\background.png", Picture(1024, 768, 3, false)},
        {u"scenes\\structures\\lot.png", Picture(200, 130, 5, true)},
        {u"scenes\\foliage\\nature_lot.png", Picture(kStructureWidth, kStructureHeight, 7, true)},
        {u"interface\\button_menu.png", Picture(48, 32, 9, true)},
        {u"interface\\button_menu_hi.png", Picture(48, 32, 11, true)},
        {u"text\\quillhaven_parameters.csv", Utf16TextFile(u"start_money\t20000\n")},
        {u"text\\level_1.csv", Utf16TextFile(u"level\t1\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n")},
    };
    std::uint32_t seed = 20;
    for (const char16_t* name : {u"old_home_1", u"old_home_2", u"old_farm_1", u"old_shop_1"}) {
      made.push_back({u"scenes\\structures\\" + std::u16string(name) + u".png",
                      Picture(kStructureWidth, kStructureHeight, seed++, true)});
    }
    for (const char16_t* name : {u"residential", u"farm", u"commercial", u"broken_lot"}) {
      made.push_back({u"scenes\\structures\\lot_highlight_" + std::u16string(name) + u".png",
                      Picture(210, 140, seed++, true)});
    }
    return made;
  }();
  return entries;
}

// The engine as the game has it for a district: renderer, archives, texture
// cache, variable store, event engine, interface and pop-up managers, and
// the scene as the current one with its game mode (the town, or none).
class TownFrameStage {
 public:
  explicit TownFrameStage(const char16_t* path) {
    RegisterTownClasses();
    stage_.SetArchives(TownData());
    interface_ = std::make_unique<CInterfaceManager>();
    popups_ = std::make_unique<CPopupManager>();
    ready_ = scene_.Load(path);
    gCurrentScene = &scene_;
    scene_.Start();
    // Over the middle of a lot that is not selected.
    gMouseX = static_cast<float>(Place(kColumns + 4).x);
    gMouseY = static_cast<float>(Place(kColumns + 4).y);
    RunFrame();
  }
  ~TownFrameStage() {
    DeleteCurrentGameMode();
    gCurrentScene = nullptr;
    gMouseX = 400.0f;
    gMouseY = 300.0f;
  }
  TownFrameStage(const TownFrameStage&) = delete;
  TownFrameStage& operator=(const TownFrameStage&) = delete;

  bool Ready() const { return ready_; }

  static void RunFrame() {
    UpdateFrame(kFrameTime);
    RenderFrame();
    PresentFrame();
  }

 private:
  SceneStage stage_;
  std::unique_ptr<CInterfaceManager> interface_;
  std::unique_ptr<CPopupManager> popups_;
  CScene scene_;
  bool ready_ = false;
};

void TownFrame_Engine(benchmark::State& state) {
  TownFrameStage stage(kTownPath);
  const auto* town = dynamic_cast<const CQuillhaven*>(gPuzzle);
  if (!stage.Ready() || town == nullptr || town->lots.size() != kLots) {
    state.SkipWithError("the district or its town did not start");
    return;
  }
  for (auto _ : state) {
    TownFrameStage::RunFrame();
  }
  state.counters["lots"] = static_cast<double>(town->lots.size());
}

void TownFrame_Baseline(benchmark::State& state) {
  TownFrameStage stage(kBarePath);
  if (!stage.Ready() || gPuzzle != nullptr) {
    state.SkipWithError("the bare scene did not load");
    return;
  }
  for (auto _ : state) {
    TownFrameStage::RunFrame();
  }
}

BENCHMARK(TownFrame_Engine)->Name("TownFrame/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(TownFrame_Baseline)->Name("TownFrame/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
