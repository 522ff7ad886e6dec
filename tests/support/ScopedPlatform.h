#pragma once

#include <cstdint>

#include "engine/core/AppState.h"

// Hands the engine a renderer and a font library (and the device's texture
// limit) for one test, and puts the old ones back at the end.
class ScopedPlatform {
 public:
  ScopedPlatform(platform::IRenderer* renderer, platform::IFontLibrary* fonts, std::int32_t maxTextureSize)
      : saved_(gPlatform), savedWidth_(gMaxTextureWidth), savedHeight_(gMaxTextureHeight) {
    gPlatform.renderer = renderer;
    gPlatform.fonts = fonts;
    gMaxTextureWidth = maxTextureSize;
    gMaxTextureHeight = maxTextureSize;
  }
  ~ScopedPlatform() {
    gPlatform = saved_;
    gMaxTextureWidth = savedWidth_;
    gMaxTextureHeight = savedHeight_;
  }
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  platform::PlatformServices saved_;
  std::int32_t savedWidth_;
  std::int32_t savedHeight_;
};
