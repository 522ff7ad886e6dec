// Lots: the update and drawing of 40 idle lots, each a 150x130 structure
// with alpha under three upgrades' overlays of its canvas and a people
// animation of four frames playing over it, a frame's clear and present
// around them, on the headless software renderer; against the same pictures
// at the same places as plain image objects (the people as a plain
// animation), updated and drawn in the same order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/ImageFiles.h"
#include "engine/core/AppState.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"
#include "tests/support/SceneStage.h"
#include "town/Lot.h"

namespace {

constexpr int kLots = 40;
constexpr int kColumns = 8;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kStructureWidth = 150;
constexpr int kStructureHeight = 130;
constexpr int kPeopleWidth = 200;
constexpr int kPeopleHeight = 140;
constexpr int kPeopleFrames = 4;
// An old home with solar panels, recycling bins and rain barrels; its gardeners.
constexpr std::int32_t kOldHome = 1;
constexpr std::array<std::int32_t, 3> kUpgrades = {CLot::kResidentialSolarPanels, CLot::kResidentialRecyclingBins,
                                                   CLot::kWaterReclamation};
constexpr std::int32_t kGardeners = 0;
const std::array<std::u16string, 4> kPictures = {
    u"scenes\\structures\\old_home_1.png", u"scenes\\structure_upgrades\\old_home_1_solar.png",
    u"scenes\\structure_upgrades\\Recycle_bin.png", u"scenes\\structure_upgrades\\old_home_1_rain.png"};

float LotX(int n) { return static_cast<float>(80 + n % kColumns * 120); }
float LotY(int n) { return static_cast<float>(100 + n / kColumns * 130); }

ArchiveEntries LotPictures() {
  ArchiveEntries entries{{std::u16string(CLot::kLotImage), EncodePng(200, 130, PaintedPixels(200, 130, 3, true))}};
  std::uint32_t seed = 10;
  for (const std::u16string& picture : kPictures) {
    entries.push_back({picture, EncodePng(kStructureWidth, kStructureHeight,
                                          PaintedPixels(kStructureWidth, kStructureHeight, seed++, true))});
  }
  const std::u16string first = CLot::PeopleFirstFrame(kGardeners, 1);
  const std::u16string stem = first.substr(0, first.size() - 6);
  for (int frame = 1; frame <= kPeopleFrames; ++frame) {
    entries.push_back({stem + FormatW(u"%02d.png", frame),
                       EncodePng(kPeopleWidth, kPeopleHeight,
                                 PaintedPixels(kPeopleWidth, kPeopleHeight, seed++, true))});
  }
  return entries;
}

// The saved state of an idle old home with its three upgrades.
std::u16string UpgradedHome() {
  StateListWriter out;
  for (const std::int32_t value : {kOldHome, CLot::StructureGroup(kOldHome), 0, -1, -1, -1, 0, -1}) {
    out.IntOrNone(value);
  }
  out.Int(4);
  out.Int(3);
  for (std::size_t flag = 0; flag < CLot::kStateFlagCount; ++flag) {
    out.Bool(flag == CLot::Occupied || flag == CLot::Residential || flag == CLot::Idle);
  }
  for (std::int32_t upgrade = 0; upgrade < static_cast<std::int32_t>(CLot::kUpgradeCount); ++upgrade) {
    out.Bool(std::find(kUpgrades.begin(), kUpgrades.end(), upgrade) != kUpgrades.end());
  }
  out.Real(0.0f);
  out.Real(0.0f);
  return out.Finish();
}

// The renderer, archives, texture cache and store that lots draw with.
class LotStage {
 public:
  LotStage() { stage_.SetArchives(LotPictures()); }
  void Clear() { stage_.Renderer().Clear(0xFF000000); }
  void Present() { stage_.Renderer().Present(); }

 private:
  SceneStage stage_;
};

void Lots_Engine(benchmark::State& state) {
  LotStage stage;
  std::vector<std::unique_ptr<CLot>> lots;
  for (int n = 0; n < kLots; ++n) {
    auto lot = std::make_unique<CLot>();
    lot->position = {LotX(n), LotY(n), 0.0f};
    gVariableStore->SetState(CLot::StateKey(5, 0, false), UpgradedHome());
    lot->RestoreState(5, false);
    lot->SetPeopleAnim(kGardeners, 1);
    lots.push_back(std::move(lot));
  }
  if (lots.front()->StructureImage() == nullptr || !lots.front()->OverlayImage(CLot::kRainSlot)->HasTiles() ||
      !lots.front()->PeoplePlaying()) {
    state.SkipWithError("the lots' pictures did not load");
    return;
  }
  for (auto _ : state) {
    stage.Clear();
    for (const auto& lot : lots) {
      lot->Update(kFrameTime);
      if (!lot->PeoplePlaying()) {
        lot->SetPeopleAnim(kGardeners, 1);
      }
      lot->Render();
    }
    stage.Present();
  }
  state.counters["lots"] = kLots;
}

// The same pictures as plain objects: the structure, the people behind it as
// the gardeners are, and the overlays over it.
struct PlainLot {
  std::unique_ptr<C2DAnimation> people;
  std::array<std::unique_ptr<C2DObject>, 4> pictures;
};

void Lots_Baseline(benchmark::State& state) {
  LotStage stage;
  std::vector<PlainLot> lots(kLots);
  for (int n = 0; n < kLots; ++n) {
    PlainLot& lot = lots[static_cast<std::size_t>(n)];
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
      lot.pictures[i] = MakeImage(kPictures[i]);
      lot.pictures[i]->position = {LotX(n) - kStructureWidth / 2, LotY(n) - kStructureHeight / 2, 0.0f};
    }
    lot.people = std::make_unique<C2DAnimation>();
    lot.people->flags = C2DAnimation::kPlayContinuously;
    lot.people->framesPerSecond = 6.0f;
    lot.people->Load(CLot::PeopleFirstFrame(kGardeners, 1));
    lot.people->SetVisible(true);
    lot.people->Reset();
    lot.people->position = {LotX(n) - kPeopleWidth / 2, LotY(n) - kPeopleHeight / 2, 0.0f};
  }
  if (!lots.front().pictures.back()->HasTiles() || lots.front().people->FrameCount() != kPeopleFrames) {
    state.SkipWithError("the pictures did not load");
    return;
  }
  for (auto _ : state) {
    stage.Clear();
    for (PlainLot& lot : lots) {
      lot.people->Update(kFrameTime);
      lot.people->Render();
      for (const auto& picture : lot.pictures) {
        picture->Render();
      }
    }
    stage.Present();
  }
}

BENCHMARK(Lots_Engine)->Name("Lots/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(Lots_Baseline)->Name("Lots/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
