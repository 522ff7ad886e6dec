// Command strings and conditions from data, as scene objects, hot spots and
// boxes hand them over: the condition alone, the split into commands, and the
// whole string queued and run to its end on the stage scene, with a store of
// a few tags and states for the terms to test.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/script/Condition.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/StageScene.h"

namespace {

void FillStore(CVariableStore& store) {
  store.SetTag(u"door", 1);
  store.SetTag(u"count", 5);
  store.SetTag(u"sandbox_level", 2);
  store.SetTag(u"current_node", 1);
  store.SetTag(u"gone", kAbsentTag);
  store.SetState(u"seen", u"yes");
  store.SetState(u"last_location", u"scenes\\fuzz.qvf");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin();
  FillStore(*gVariableStore);
  const std::u16string text = UnitsOf(InputOf(data, size));

  EvaluateCondition(text);
  EvaluateTerm(text);
  std::size_t commands = 0;
  ForEachCommand(
      text, [](std::u16string_view) { return true; }, [&commands](std::u16string_view) { ++commands; });
  FuzzCheck(commands <= kCommandStringUnits / 2, "a command string of 511 units holds at most 256 commands");

  CScene scene;
  scene.Load(kStageScenePath);
  gCurrentScene = &scene;
  scene.Start();
  CEventManager& events = stage.Scenes().Events();
  events.RunCommands(text, scene.FindObject(u"door", 1, 0));
  RunQueue(&scene);
  stage.End();
  return 0;
}
