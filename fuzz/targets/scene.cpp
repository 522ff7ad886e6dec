// Scene files from data, through the scene's own loading: every chunk and
// every record kind the object factory makes (the stand-ins of paths,
// particles and lots included), then the scene started, run, drawn, picked
// and keyed for a few frames as the frame loop would. The images the records
// name are those of the stage scene ("scenes\fuzz\door.png" and its kin).

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "fuzz/support/FuzzStage.h"

namespace {

constexpr std::u16string_view kInputPath = u"fuzz\\input.qvf";
constexpr int kFrames = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin({{std::u16string(kInputPath), std::vector<std::uint8_t>(data, data + size)}});
  CScene scene;
  scene.Load(kInputPath);
  gCurrentScene = &scene;
  scene.Start();
  for (int frame = 0; frame < kFrames; ++frame) {
    scene.Update(0.05f);
    gEventManager->Update(0.05f);
    scene.Render();
  }
  for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{10, 10}, {400, 300}, {-1, 5000}}) {
    scene.Pick(x, y);
  }
  scene.OnKey(27);
  scene.OnKey(13);
  scene.RefreshHotSpots();
  scene.UpdateVisibilities();
  scene.OnLostDevice();
  scene.OnResetDevice();
  scene.Render();
  std::u16string commands;
  scene.GetEventCommand(commands, u"tag");
  scene.Stop();
  stage.End();
  return 0;
}
