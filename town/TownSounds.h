#pragma once

#include <string_view>

#include "engine/sound/SoundManager.h"

// The town's sounds; without a sound manager the town runs silent.
inline void PlayTownSound(std::u16string_view path, bool loop = false) {
  if (gSoundManager != nullptr) {
    gSoundManager->Play(path, loop, nullptr);
  }
}

// Stops the first sound whose file name holds the name.
inline void StopTownSound(std::u16string_view name) {
  if (gSoundManager != nullptr) {
    gSoundManager->Stop(name);
  }
}
