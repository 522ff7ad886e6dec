// A frame: update, render and present of a scene of 300 image objects (128x128
// with alpha, a third sharing their sprite with another object), 40 lines of
// text in two fonts drawn by the game mode, and one open button box (the quit
// question), on the headless software renderer; against the same quads and
// glyph quads, recorded from one engine frame, sent straight to the renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/CallRecorder.h"
#include "bench/RecordedFrame.h"
#include "bench/ImageFiles.h"
#include "bench/SceneFiles.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "platform/Platform.h"
#include "tests/support/SceneStage.h"

namespace {

constexpr int kSceneObjects = 300;
constexpr int kTextLines = 40;
constexpr float kFrameTime = 1.0f / 60.0f;
// Long enough for the box to fade in whole.
constexpr int kFramesToOpenTheBox = 30;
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

constexpr char16_t kInterfaceTexts[] =
    u"key\ttext\toverride\n"
    u"quit\tLeave Quillhaven for now? Your districts and their lots are kept as they stand, and the town "
    u"will be waiting for its mayor.\t0\n";

std::vector<std::uint8_t> BoxImage(int width, int height, std::uint32_t seed) {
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
    made.push_back({kScenePath, SceneFile("scenes\\frame.qvf", SpriteObjectsText(kSceneObjects))});
    AddSprites(kSceneObjects, made);
    // The box board and its buttons, at the demo's sizes.
    made.push_back({u"interface\\buttonbox.png", BoxImage(460, 300, 7)});
    made.push_back({u"interface\\yes.png", BoxImage(120, 46, 90)});
    made.push_back({u"interface\\yes_over.png", BoxImage(120, 46, 100)});
    made.push_back({u"interface\\no.png", BoxImage(120, 46, 200)});
    made.push_back({u"interface\\no_over.png", BoxImage(120, 46, 210)});
    made.push_back({u"interface\\fonts\\DejaVuSans.ttf", FileBytes(kDejaVu / "DejaVuSans.ttf")});
    made.push_back({u"interface\\fonts\\DejaVuSerif-Bold.ttf", FileBytes(kDejaVu / "DejaVuSerif-Bold.ttf")});
    made.push_back({u"text\\font.txt", Utf16TextFile(kFontTable)});
    made.push_back({u"text\\interface.txt", Utf16TextFile(kInterfaceTexts)});
    return made;
  }();
  return entries;
}

// The game mode of the frame: forty lines of text over the scene, as a
// screen's mode draws its texts.
class TextLinesMode : public CPuzzle {
 public:
  TextLinesMode() {
    for (int i = 0; i < kTextLines; ++i) {
      lines_.push_back(FormatW(u"%d. The valley's farms turn green: orchards, wind and sun.", i + 1));
    }
  }

  void Render() override {
    CPuzzle::Render();
    for (int i = 0; i < kTextLines; ++i) {
      gInterfaceManager->DrawText(i % 2, 16.0f, 8.0f + 18.0f * static_cast<float>(i), 0,
                                  lines_[static_cast<std::size_t>(i)], 255);
    }
  }

 private:
  std::vector<std::u16string> lines_;
};

// The engine as the game has it: renderer, archives, texture cache, event
// engine, the interface manager with real FreeType fonts, the pop-up manager,
// the scene as the current one and its game mode. The engine draws through a
// recorder of its calls.
class FrameStage {
 public:
  FrameStage() : recorder_(stage_.Renderer()) {
    stage_.SetArchives(FrameData());
    gPlatform.renderer = &recorder_;
    gPlatform.fonts = fonts_.get();
    interface_ = std::make_unique<CInterfaceManager>();
    popups_ = std::make_unique<CPopupManager>();
    ready_ = scene_.Load(kScenePath) && interface_->Font(0) != nullptr && interface_->Font(1) != nullptr;
    gCurrentScene = &scene_;
    scene_.Start();
    mode_ = std::make_unique<TextLinesMode>();
    popups_->ShowBox(kQuitQuestionBox, u"quit", false);
    for (int i = 0; i < kFramesToOpenTheBox; ++i) {
      RunFrame();
    }
    ready_ = ready_ && popups_->CurrentBox() != nullptr && popups_->CurrentBox()->IsUp();
  }
  ~FrameStage() { gPlatform.fonts = nullptr; }
  FrameStage(const FrameStage&) = delete;
  FrameStage& operator=(const FrameStage&) = delete;

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return recorder_; }

  // One frame as the shell runs it.
  static void RunFrame() {
    UpdateFrame(kFrameTime);
    RenderFrame();
    PresentFrame();
  }

 private:
  std::unique_ptr<platform::IFontLibrary> fonts_ = platform::CreateFontLibrary();
  SceneStage stage_;
  CallRecorder recorder_;
  std::unique_ptr<CInterfaceManager> interface_;
  std::unique_ptr<CPopupManager> popups_;
  CScene scene_;
  std::unique_ptr<TextLinesMode> mode_;
  bool ready_ = false;
};

constexpr char kNotReady[] = "the frame's scene, fonts or box did not load";

[[maybe_unused]] const bool kFrameFrames = RegisterRecordedFrames<FrameStage>("Frame", kNotReady);

}  // namespace
