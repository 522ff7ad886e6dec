/*
 * Turns an origin and size into the renderer's edge-based clip rectangle; without a renderer it
 * does nothing.
 */
#include "town/DeviceViewport.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "platform/Renderer.h"

void SetDeviceViewport(int x, int y, int width, int height) {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (renderer == nullptr) {
    return;
  }
  if (x == 0 && y == 0 && width == platform::kLogicalWidth && height == platform::kLogicalHeight) {
    renderer->SetClipRect(std::nullopt);
    return;
  }
  // Negative sizes count as zero, so the edges never cross.
  renderer->SetClipRect(platform::Rect{x, y, x + std::max(width, 0), y + std::max(height, 0)});
}
