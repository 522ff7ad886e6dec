// The town's HUD effects: 300 live pop-ups (100 signed figures in the number
// font across the three counters' styles, 200 icons over the desk and eight
// lots) and a steady leaf effect (its sprites falling, swaying and growing),
// updated and drawn between a frame's clear and present on the headless
// software renderer; against the same quads, recorded from one engine frame,
// sent straight to the renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/CallRecorder.h"
#include "bench/RecordedFrame.h"
#include "bench/ImageFiles.h"
#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/script/Random.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"
#include "town/Quillhaven.h"
#include "town/RegisterTownClasses.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr char16_t kScenePath[] = u"scenes\\district5.qvf";
constexpr int kLots = 8;
constexpr int kNumberPopups = 100;
constexpr int kIconPopups = 200;
// Long enough for the leaves to fill the screen and to leave it as fast as they come.
constexpr int kWarmUpFrames = 1200;

std::vector<std::uint8_t> Picture(int width, int height, std::uint32_t seed) {
  return EncodePng(width, height, PaintedPixels(width, height, seed, true));
}

std::string SceneText() {
  std::string text = "scene scenes\\district5.qvf\npuzzle quillhaven\n";
  for (int n = 1; n <= kLots; ++n) {
    text += "object LOTX\n  x " + std::to_string(100 * n) + "\n  y 400\n  lotId " + std::to_string(n) +
            "\n  flags Empty Residential\nend\n";
  }
  return text;
}

// The glyphs, icons and leaf pictures at the demo's sizes.
const ArchiveEntries& EffectsData() {
  static const ArchiveEntries entries = [] {
    ArchiveEntries made{
        {kScenePath, CompileSceneText(SceneText())},
        // A goal that nothing tallies keeps the level from finishing.
        {u"text\\level_1.csv", Utf16TextFile(u"level\t1\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n"
                                              u"@level_script\n@level_goals\nbuy_materials\t1\tGOAL_TEXT_1\n")},
        {u"text\\mayors_desk_text.csv", Utf16TextFile(u"numeric_separator\t,\ndollar_sign\t$\n")},
    };
    std::uint32_t seed = 1;
    for (const char16_t* style : {u"w", u"g", u"y", u"o"}) {
      for (int digit = 0; digit < 10; ++digit) {
        made.push_back({FormatW(u"interface\\num_%d%s.png", digit, style), Picture(14, 20, seed++)});
      }
      for (const char16_t* sign : {u"dollar", u"plus", u"comma", u"minus"}) {
        made.push_back({FormatW(u"interface\\num_%s%s.png", sign, style), Picture(12, 20, seed++)});
      }
    }
    for (const char16_t* icon : {u"leaf", u"happy", u"star", u"money", u"watts", u"materials"}) {
      made.push_back({FormatW(u"interface\\score_%s.png", icon), Picture(24, 24, seed++)});
    }
    for (const char16_t* leaf : {u"gleaf", u"bleaf", u"daisy"}) {
      for (int frame = 1; frame <= 12; ++frame) {
        made.push_back({FormatW(u"interface\\anims\\%s%02d.png", leaf, frame), Picture(32, 32, seed++)});
      }
    }
    for (const char16_t* flower : {u"roses", u"flower", u"flora"}) {
      for (int frame = 1; frame <= 10; ++frame) {
        made.push_back({FormatW(u"interface\\anims\\%s%02d.png", flower, frame), Picture(40, 72, seed++)});
      }
    }
    return made;
  }();
  return entries;
}

// The town of a district scene with its pop-ups in the air and its leaf
// effect in full flow, drawing through a call recorder.
class EffectsStage {
 public:
  EffectsStage() : recorder_(stage_.Renderer()) {
    RegisterTownClasses();
    stage_.SetArchives(EffectsData());
    gPlatform.renderer = &recorder_;
    interface_ = std::make_unique<CInterfaceManager>();
    popups_ = std::make_unique<CPopupManager>();
    if (!scene_.Load(kScenePath)) {
      return;
    }
    gCurrentScene = &scene_;
    scene_.Start();
    town_ = dynamic_cast<CQuillhaven*>(gPuzzle);
    if (town_ == nullptr || town_->lotMoneyPopups.size() != kLots) {
      return;
    }
    SeedRandom(7);
    FillPopups();
    town_->StartFlowerEffect();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      town_->UpdateFlowerEffect(kFrameTime);
    }
    ready_ = LivePopups() == kNumberPopups + kIconPopups;
  }
  ~EffectsStage() {
    DeleteCurrentGameMode();
    gCurrentScene = nullptr;
  }
  EffectsStage(const EffectsStage&) = delete;
  EffectsStage& operator=(const EffectsStage&) = delete;

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return recorder_; }
  std::size_t Sprites() const {
    return static_cast<std::size_t>(town_->fallingLeafCount) + static_cast<std::size_t>(town_->flowerCount);
  }
  void ReportCounters(benchmark::State& state) const { state.counters["sprites"] = static_cast<double>(Sprites()); }

  void RunFrame() {
    recorder_.Clear(0xFF000000);
    town_->UpdateFlowerEffect(kFrameTime);
    town_->UpdatePopups(kFrameTime);
    town_->RenderFlowerEffect();
    town_->RenderPopups();
    recorder_.Present();
  }

 private:
  // Figures of six to nine glyphs and icons that stay in the air for the whole run.
  void FillPopups() {
    CQuillhaven& town = *town_;
    town.fvars[fNumberPopupTtl] = 1.0e9f;
    town.fvars[fIconPopupTtl] = 1.0e9f;
    town.fvars[fIconPopupDy] = -40.0f;
    for (int i = 0; i < kNumberPopups; ++i) {
      const float value = static_cast<float>((i % 2 == 0 ? 1 : -1) * (1000 + i * 1234));
      town.SpawnPopup(kMoneyNumberPopup + i % 3, 904.0f, 28.0f + static_cast<float>(i), -30.0f, value, i % 3 == 0);
    }
    // A fifth in each of the four lists of the desk and the counters, a fifth over the lots.
    PopupList* const lists[] = {&town.environmentPopups, &town.happinessPopups, &town.materialsPopups,
                                &town.wattsPopups};
    for (int i = 0; i < kIconPopups; ++i) {
      PopupList& list = i % 5 < 4 ? *lists[i % 5] : town.lotMoneyPopups[i % kLots + 1];
      list.push_back({i % 6, static_cast<float>(i * 5), 600.0f, 20.0f, -40.0f, 1.0e9f, {}});
    }
  }

  std::size_t LivePopups() const {
    std::size_t live = 0;
    for (const PopupList* list : {&town_->numberPopups, &town_->environmentPopups, &town_->happinessPopups,
                                  &town_->materialsPopups, &town_->wattsPopups}) {
      live += list->size();
    }
    for (const auto& [lot, list] : town_->lotMoneyPopups) {
      live += list.size();
    }
    return live;
  }

  SceneStage stage_;
  CallRecorder recorder_;
  std::unique_ptr<CInterfaceManager> interface_;
  std::unique_ptr<CPopupManager> popups_;
  CScene scene_;
  CQuillhaven* town_ = nullptr;
  bool ready_ = false;
};

constexpr char kNotReady[] = "the town or its pop-ups did not start";

[[maybe_unused]] const bool kHudEffectsFrames = RegisterRecordedFrames<EffectsStage>("HudEffects", kNotReady);

}  // namespace
