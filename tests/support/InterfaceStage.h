#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/InputRecordingMode.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ShellState.h"
#include "tools/lib/SceneText.h"

// The cursor images of the tests: 4x4 squares, red for the cursor and blue
// for the pulse, so a pixel tells which was drawn.
inline constexpr std::uint32_t kCursorColour = 0xFFFF0000;
inline constexpr std::uint32_t kPulseColour = 0xFF0000FF;

inline std::vector<std::uint8_t> SquareTga(std::uint32_t argb) {
  return WriteTga(4, 4, std::vector<std::uint32_t>(16, argb), 32, TgaOrigin::TopDown, false);
}

inline ArchiveEntries CursorImages() {
  return {{u"interface\\cursor01.tga", SquareTga(kCursorColour)},
          {u"interface\\cursor02.tga", SquareTga(kPulseColour)}};
}

// An interface manager on a scene stage: the entries (by default the two
// cursor images) in the archives, and the scene described by the text (when
// given) started as the current scene. The mouse, the current scene and the game mode are put back
// when it goes.
class InterfaceStage {
 public:
  explicit InterfaceStage(std::string_view sceneText = {}, ArchiveEntries entries = CursorImages()) {
    if (!sceneText.empty()) {
      entries.push_back({u"scenes\\test.qvf", CompileSceneText(sceneText)});
    }
    stage.SetArchives(entries);
    ui = std::make_unique<CInterfaceManager>();
    if (!sceneText.empty()) {
      scene = std::make_unique<CScene>();
      scene->Load(u"scenes\\test.qvf");
      scene->Start();
      gCurrentScene = scene.get();
    }
  }
  ~InterfaceStage() {
    mode.reset();
    scene.reset();
    ResetMouse();
  }
  InterfaceStage(const InterfaceStage&) = delete;
  InterfaceStage& operator=(const InterfaceStage&) = delete;

  InputRecordingMode& MakeMode(std::uint16_t modeNumber = CPuzzle::kOtherMode) {
    mode = std::make_unique<InputRecordingMode>(calls, modeNumber);
    return *mode;
  }
  void MoveMouse(float x, float y) {
    gMouseX = x;
    gMouseY = y;
  }
  // The scene's n-th object, from 0 in file order.
  CSceneObject* Object(size_t n) const { return scene->Objects().Objects().at(n).get(); }

  SceneStage stage;
  std::unique_ptr<CInterfaceManager> ui;
  std::unique_ptr<CScene> scene;
  std::vector<std::string> calls;
  std::unique_ptr<InputRecordingMode> mode;
};
