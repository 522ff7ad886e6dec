#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/ButtonBox.h"

class CodeRequests;

// The in-game menu: resume, restart the level (only in the town game),
// options, help and quit to the main menu. It darkens the game behind it as
// it fades in, and waits beneath the boxes it opens until they close.
class CMenuBox : public CButtonBox {
 public:
  static constexpr int kResumeButton = 0;
  static constexpr int kRestartButton = 1;
  static constexpr int kOptionsButton = 2;
  static constexpr int kHelpButton = 3;
  static constexpr int kQuitButton = 4;
  // The darkening behind the menu stops at this alpha.
  static constexpr int kMaxDim = 224;
  // The interface texts of the question whether to restart the level, in a
  // campaign level and in the sandbox.
  static constexpr std::u16string_view kRestartKey = u"restart";
  static constexpr std::u16string_view kConfirmRestartKey = u"confirmrestart";

  // What it asks for of its own accord (engine/resources/CodeRequests.h):
  // the questions whether to restart the level.
  static void AddCodeRequests(CodeRequests& requests);

  void Init(std::int16_t type, std::u16string_view textKey) override;
  void Render() override;
  // Only when up and while no screen fade runs.
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
};
