#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/modes/TownGame.h"

// What a test game mode with the town's mode number answers the engine in the
// town's place: it writes down what it is asked ("updatescene", "demolish",
// "restart") and the dialogue's events ("dialogue event 5"), and tells the
// sandbox flag, sandbox level, district and script wait it is given.
class TownGameAnswers : public ITownGame {
 public:
  void UpdateScene() override { townCalls.push_back(u"updatescene"); }
  void DemolishStructureConfirmed() override { townCalls.push_back(u"demolish"); }
  void RestartLevel() override { townCalls.push_back(u"restart"); }
  bool IsSandboxMode() const override { return sandbox; }
  std::int32_t District() const override { return district; }
  void OnDialogueEvent(std::int32_t event) override {
    townCalls.push_back(u"dialogue event " + std::u16string(1, static_cast<char16_t>(u'0' + event)));
  }
  std::int32_t GetScriptWaitEvent() const override { return scriptWaitEvent; }
  std::int32_t GetSandboxLevel() const override { return sandboxLevel; }

  std::vector<std::u16string> townCalls;
  bool sandbox = false;
  std::int32_t sandboxLevel = 0;
  std::int32_t district = 5;
  std::int32_t scriptWaitEvent = 0;
};
