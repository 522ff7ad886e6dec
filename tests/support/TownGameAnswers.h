#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/modes/TownGame.h"

// What a test game mode with the town's mode number answers the engine in the
// town's place: it writes down what it is asked ("updatescene", "demolish",
// "restart") and tells the sandbox flag and district it is given.
class TownGameAnswers : public ITownGame {
 public:
  void UpdateScene() override { townCalls.push_back(u"updatescene"); }
  void DemolishStructureConfirmed() override { townCalls.push_back(u"demolish"); }
  void RestartLevel() override { townCalls.push_back(u"restart"); }
  bool IsSandboxMode() const override { return sandbox; }
  std::int32_t District() const override { return district; }

  std::vector<std::u16string> townCalls;
  bool sandbox = false;
  std::int32_t district = 5;
};
