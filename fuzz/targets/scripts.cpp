// Script files from data: the input is "text\scripts\fuzz.txt", queued as
// the "script" command queues it (scripts may include scripts, the input
// itself among them) and run to its end on the stage scene.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/script/EventManager.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/StageScene.h"
#include "tools/lib/TextFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin({
      {u"text\\scripts\\fuzz.txt", std::vector<std::uint8_t>(data, data + size)},
      {u"text\\scripts\\other.txt", Utf16TextFile(u"tag other +1\nsounda chime\n")},
  });
  CScene scene;
  scene.Load(kStageScenePath);
  gCurrentScene = &scene;
  CEventManager& events = stage.Scenes().Events();
  events.AddCommand(u"script fuzz");
  RunQueue(&scene);
  stage.End();
  return 0;
}
