// A frame: update, render and present of a scene of 300 image objects (128x128
// with alpha, a third sharing their sprite with another object), 40 lines of
// text in two fonts and one open button box, on the headless software
// renderer; against the same quads and glyph quads, recorded from one engine
// frame, sent straight to the renderer.
//
// The box is a stand-in until the pop-up manager exists: its panel and two
// buttons are scene objects on top of the rest, and its title, message and
// button labels are drawn through the interface manager as a box draws them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/CallRecorder.h"
#include "bench/ImageFiles.h"
#include "bench/SceneFiles.h"
#include "engine/app/AppState.h"
#include "engine/app/Shell.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/Platform.h"
#include "tests/support/SceneStage.h"

namespace {

constexpr int kSceneObjects = 300;
constexpr int kTextLines = 40;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr char16_t kScenePath[] = u"scenes\\frame.qvf";
const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

// Fonts 0 and 1; colours 0 (white), 1 (dark) and 2 (the shadow).
constexpr char16_t kFontTable[] =
    u"name\tsize\tstyle\teffect\n"
    u"255\t255\t255\t255\n"
    u"255\t46\t52\t44\n"
    u"200\t0\t0\t0\n"
    u"DejaVu Sans\t12\tregular\tnone\n"
    u"DejaVu Serif\t16\tbold\tshadow\n";

// The box: an opaque 400x240 panel in the middle of the screen with two buttons.
constexpr platform::Rect kPanel{312, 264, 712, 504};
constexpr platform::Rect kYesButton{352, 440, 492, 484};
constexpr platform::Rect kNoButton{532, 440, 672, 484};

std::string BoxImageText(const char* name, const platform::Rect& at, int z) {
  return std::string("object 2DOB\n  name scenes\\box\\") + name + "\n  x " + std::to_string(at.left) + "\n  y " +
         std::to_string(at.top) + "\n  z " + std::to_string(z) + "\nend\n";
}

std::vector<std::uint8_t> BoxImage(const platform::Rect& at, std::uint32_t seed) {
  const int width = at.right - at.left;
  const int height = at.bottom - at.top;
  return EncodePng(width, height, PaintedPixels(width, height, seed, false));
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
  if (bytes.empty()) {
    throw std::runtime_error(file.string() + " is missing: install fonts-dejavu-core");
  }
  return bytes;
}

const ArchiveEntries& FrameData() {
  static const ArchiveEntries entries = [] {
    ArchiveEntries made;
    const std::string objects = SpriteObjectsText(kSceneObjects) + BoxImageText("panel.png", kPanel, 200) +
                                BoxImageText("yes.png", kYesButton, 201) + BoxImageText("no.png", kNoButton, 201);
    made.push_back({kScenePath, SceneFile("scenes\\frame.qvf", objects)});
    AddSprites(kSceneObjects, made);
    made.push_back({u"scenes\\box\\panel.png", BoxImage(kPanel, 7)});
    made.push_back({u"scenes\\box\\yes.png", BoxImage(kYesButton, 90)});
    made.push_back({u"scenes\\box\\no.png", BoxImage(kNoButton, 200)});
    made.push_back({u"text\\font.txt", TextBytes(kFontTable)});
    made.push_back({u"interface\\fonts\\DejaVuSans.ttf", FileBytes(kDejaVu / "DejaVuSans.ttf")});
    made.push_back({u"interface\\fonts\\DejaVuSerif-Bold.ttf", FileBytes(kDejaVu / "DejaVuSerif-Bold.ttf")});
    return made;
  }();
  return entries;
}

// The engine as the game has it: renderer, archives, texture cache, event
// engine, the interface manager with real FreeType fonts, and the scene as
// the current one. The engine draws through a recorder of its calls.
class FrameStage {
 public:
  FrameStage() : recorder_(stage_.Renderer()) {
    stage_.SetArchives(FrameData());
    gPlatform.renderer = &recorder_;
    gPlatform.fonts = fonts_.get();
    interface_ = std::make_unique<CInterfaceManager>();
    ready_ = scene_.Load(kScenePath) && interface_->Font(0) != nullptr && interface_->Font(1) != nullptr;
    gCurrentScene = &scene_;
    scene_.Start();
    for (int i = 0; i < kTextLines; ++i) {
      lines_.push_back(FormatW(u"%d. The valley's farms turn green: orchards, wind and sun.", i + 1));
    }
  }
  ~FrameStage() { gPlatform.fonts = nullptr; }
  FrameStage(const FrameStage&) = delete;
  FrameStage& operator=(const FrameStage&) = delete;

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return recorder_; }

  // One frame as the shell runs it, with the text of a game mode and a box
  // drawn between the scene and the present.
  void RunFrame() {
    UpdateFrame(kFrameTime);
    RenderFrame();
    for (int i = 0; i < kTextLines; ++i) {
      interface_->DrawText(i % 2, 16.0f, 8.0f + 18.0f * static_cast<float>(i), 0, lines_[static_cast<std::size_t>(i)],
                           255);
    }
    const platform::Rect title{kPanel.left + 16, kPanel.top + 16, kPanel.right - 16, kPanel.top + 48};
    const platform::Rect message{kPanel.left + 24, kPanel.top + 56, kPanel.right - 24, kYesButton.top - 8};
    interface_->DrawTextInRect(1, title, 0, u"Leave Quillhaven?", 255, kTextCentre);
    interface_->DrawTextInRect(0, message, 1,
                               u"The town will wait for its mayor. Your districts and their lots are kept "
                               u"as they stand, and the next visit starts where this one ends.",
                               255, kTextCentre);
    interface_->DrawTextInRect(0, kYesButton, 1, u"Yes", 255, kTextCentre | kTextMiddle);
    interface_->DrawTextInRect(0, kNoButton, 1, u"No", 255, kTextCentre | kTextMiddle);
    PresentFrame();
  }

 private:
  std::unique_ptr<platform::IFontLibrary> fonts_ = platform::CreateFontLibrary();
  SceneStage stage_;
  CallRecorder recorder_;
  std::unique_ptr<CInterfaceManager> interface_;
  CScene scene_;
  std::vector<std::u16string> lines_;
  bool ready_ = false;
};

void Frame_Engine(benchmark::State& state) {
  FrameStage stage;
  if (!stage.Ready()) {
    state.SkipWithError("the frame's scene or fonts did not load");
    return;
  }
  // The first frame uploads the textures, for the baseline too.
  stage.RunFrame();
  for (auto _ : state) {
    stage.RunFrame();
  }
}

void Frame_Baseline(benchmark::State& state) {
  FrameStage stage;
  if (!stage.Ready()) {
    state.SkipWithError("the frame's scene or fonts did not load");
    return;
  }
  stage.Recorder().StartRecording();
  stage.RunFrame();
  stage.Recorder().StopRecording();
  for (auto _ : state) {
    stage.Recorder().Replay();
  }
  state.counters["calls"] = static_cast<double>(stage.Recorder().RecordedCalls());
}

BENCHMARK(Frame_Engine)->Name("Frame/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_Baseline)->Name("Frame/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
