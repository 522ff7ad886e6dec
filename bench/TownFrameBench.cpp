// A town frame: update, render and present of a district of 60 lots (40 with
// a structure of 150x130 with alpha, 20 empty, some on their own ground) under
// the town game mode, the mouse over a lot so that the lots' hover test runs,
// on the headless software renderer; against the bare scene's frame: the same
// background and structure pictures at the same places as plain image
// objects, with no game mode.
//
// A town update: the game mode's own update on a district of 40 lots, the
// mouse on the last, so that every frame hit tests each lot for the hover;
// against those 40 hit tests alone.
//
// A traffic frame: the same district with ten roads and four bike paths
// between its lots, every path driving a vehicle (a new one starts as soon as
// one is gone), held at the roads' crossings by the town's traffic; against
// the same district's frame with empty streets.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ImageFiles.h"
#include "bench/BusyTown.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Path.h"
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
constexpr char16_t kTrafficPath[] = u"scenes\\traffic.qvf";
constexpr char16_t kHoverPath[] = u"scenes\\hover.qvf";
constexpr int kHoverLots = 40;
// The streets between the lots: five roads across and five down, each with a
// point at every crossing, and four bike paths.
constexpr std::array<int, 5> kStreetsAcross = {170, 270, 370, 470, 570};
constexpr std::array<int, 5> kStreetsDown = {110, 310, 510, 710, 910};
constexpr std::size_t kRoads = kStreetsAcross.size() + kStreetsDown.size();
constexpr std::size_t kBikePaths = 4;
// The kinds the roads' vehicles take in turn.
constexpr std::array<std::int32_t, 5> kRoadKinds = {CPath::kCar1, CPath::kBus, CPath::kSuv1, CPath::kSmartCar1,
                                                    CPath::kScooter1};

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

std::string TownText(std::string_view scene, int lots = kLots) {
  std::string text = "scene " + std::string(scene) + "\npuzzle quillhaven\n"
                     "object 2DOB\n  name scenes\\district5\\background.png\n  z -5000\nend\n";
  for (int n = 0; n < lots; ++n) {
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

std::string PathText(std::string_view type, const std::string& points) {
  return "object PATH\n  points" + points + "\n  pathType " + std::string(type) + "\nend\n";
}

// The district of 60 lots with its streets.
std::string TrafficText() {
  std::string text = TownText("scenes\\traffic.qvf");
  for (const int y : kStreetsAcross) {
    std::string points = " 0," + std::to_string(y);
    for (const int x : kStreetsDown) {
      points += " " + std::to_string(x) + "," + std::to_string(y);
    }
    text += PathText("road", points + " 1024," + std::to_string(y));
  }
  for (const int x : kStreetsDown) {
    std::string points = " " + std::to_string(x) + ",0";
    for (const int y : kStreetsAcross) {
      points += " " + std::to_string(x) + "," + std::to_string(y);
    }
    text += PathText("road", points + " " + std::to_string(x) + ",768");
  }
  for (const char* points : {" 0,195 1024,195", " 0,395 1024,395", " 160,0 160,768", " 560,768 560,0"}) {
    text += PathText("bike", points);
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
        {kTownPath, CompileSceneText(TownText("scenes\\district5.qvf"))},
        {kBarePath, CompileSceneText(BareText())},
        {kTrafficPath, CompileSceneText(TrafficText())},
        {kHoverPath, CompileSceneText(TownText("scenes\\hover.qvf", kHoverLots))},
        {u"scenes\\district5\\background.png", Picture(1024, 768, 3, false)},
        {u"scenes\\structures\\lot.png", Picture(200, 130, 5, true)},
        {u"scenes\\foliage\\nature_lot.png", Picture(kStructureWidth, kStructureHeight, 7, true)},
        {u"interface\\button_menu.png", Picture(48, 32, 9, true)},
        {u"interface\\button_menu_hi.png", Picture(48, 32, 11, true)},
        // The town sends out no vehicles of its own: the traffic benchmark starts them.
        {u"text\\quillhaven_parameters.csv",
         Utf16TextFile(u"start_money\t20000\nmax_car_spawn_time\t100000\nmax_bike_spawn_time\t100000\n"
                       u"max_scooter_spawn_time\t100000\n")},
        // A goal that nothing tallies keeps the level from finishing.
        {u"text\\level_1.csv", Utf16TextFile(u"level\t1\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n"
                                              u"@level_script\n@level_goals\nbuy_materials\t1\tGOAL_TEXT_1\n")},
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
    for (const char16_t* name : {u"cars\\car1", u"cars\\bus", u"cars\\suv1", u"cars\\smartcar1", u"scooters\\scooter1"}) {
      for (const char16_t* view : {u"_bl.png", u"_tl.png"}) {
        const bool bus = std::u16string_view(name).ends_with(u"bus");
        made.push_back({u"scenes\\anim\\" + std::u16string(name) + view, Picture(bus ? 118 : 80, bus ? 112 : 74, seed++, true)});
      }
    }
    for (int variant = 1; variant <= CPath::kBikeVariants; ++variant) {
      for (int frame = 1; frame <= 4; ++frame) {
        for (const char16_t* view : {u"bl", u"tl"}) {
          made.push_back({FormatW(u"scenes\\anim\\bikes\\bike%d_%s_%02d.png", variant, view, frame),
                          Picture(32, 64, seed++, true)});
        }
      }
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

// Every path of the district's streets drives: an idle one gets its next vehicle before the frame.
void TrafficFrame_Engine(benchmark::State& state) {
  TownFrameStage stage(kTrafficPath);
  const auto* town = dynamic_cast<const CQuillhaven*>(gPuzzle);
  if (!stage.Ready() || town == nullptr || town->roadPaths.size() != kRoads ||
      town->bikePaths.size() != kBikePaths || !town->roadPaths[0]->IsVisible()) {
    state.SkipWithError("the district or its streets did not start");
    return;
  }
  int stopped = 0;
  for (auto _ : state) {
    KeepEveryPathDriving(*town, kRoadKinds);
    TownFrameStage::RunFrame();
    for (const CPath* road : town->roadPaths) {
      stopped += road->stopped ? 1 : 0;
    }
  }
  state.counters["vehicles"] = static_cast<double>(kRoads + kBikePaths);
  state.counters["held"] = benchmark::Counter(static_cast<double>(stopped), benchmark::Counter::kAvgIterations);
}

// The same district and town, its streets empty.
void TrafficFrame_Baseline(benchmark::State& state) {
  TownFrameStage stage(kTrafficPath);
  const auto* town = dynamic_cast<const CQuillhaven*>(gPuzzle);
  if (!stage.Ready() || town == nullptr || town->roadPaths.size() != kRoads) {
    state.SkipWithError("the district or its streets did not start");
    return;
  }
  for (auto _ : state) {
    TownFrameStage::RunFrame();
  }
}

// The mouse on the right half of the last lot, clear of the lot before it:
// the hover walks every lot to reach it.
void PointAtLastLot() {
  gMouseX = static_cast<float>(Place(kHoverLots - 1).x + 20);
  gMouseY = static_cast<float>(Place(kHoverLots - 1).y);
}

void TownUpdate_Engine(benchmark::State& state) {
  TownFrameStage stage(kHoverPath);
  auto* town = dynamic_cast<CQuillhaven*>(gPuzzle);
  if (!stage.Ready() || town == nullptr || town->lots.size() != kHoverLots) {
    state.SkipWithError("the district or its town did not start");
    return;
  }
  PointAtLastLot();
  for (auto _ : state) {
    town->Update(kFrameTime);
  }
  state.counters["hovered"] = town->lots.back()->IsHovered() ? 1.0 : 0.0;
}

void TownUpdate_Baseline(benchmark::State& state) {
  TownFrameStage stage(kHoverPath);
  const auto* town = dynamic_cast<const CQuillhaven*>(gPuzzle);
  if (!stage.Ready() || town == nullptr || town->lots.size() != kHoverLots) {
    state.SkipWithError("the district or its town did not start");
    return;
  }
  PointAtLastLot();
  const auto x = static_cast<std::int16_t>(gMouseX);
  const auto y = static_cast<std::int16_t>(gMouseY);
  for (auto _ : state) {
    for (CLot* lot : town->lots) {
      benchmark::DoNotOptimize(lot->HitTest(x, y, true, false));
    }
  }
}

BENCHMARK(TownFrame_Engine)->Name("TownFrame/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(TownFrame_Baseline)->Name("TownFrame/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(TrafficFrame_Engine)->Name("TrafficFrame/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(TrafficFrame_Baseline)->Name("TrafficFrame/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(TownUpdate_Engine)->Name("TownUpdate/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(TownUpdate_Baseline)->Name("TownUpdate/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
