#pragma once

#include <cstdint>

// How a box was answered: button 0 or Enter confirms, button 1 or Escape cancels.
enum class BoxAnswer { kConfirm, kCancel };

// What the answer does for the box type before the box closes; most types do
// nothing. An action whose target (the players box held beneath, the town)
// is missing does nothing.
void RunBoxAction(std::int16_t type, BoxAnswer answer);
