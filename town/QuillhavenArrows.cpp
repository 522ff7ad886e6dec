// The level script's pointing arrows: each an animation that plays on for
// good at its place until the script removes it.
#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "town/Quillhaven.h"

std::u16string CQuillhaven::ArrowPicture(std::int32_t kind) {
  return FormatW(u"interface\\arrows\\arrow%d_01.png", kind + 1);
}

void CQuillhaven::SpawnArrowPointer(std::int32_t id, std::int32_t kind, float x, float y) {
  RemoveArrowPointer(id);
  if (kind < 0 || kind >= kArrowKindCount) {
    DebugLog(u"CQuillhaven::SpawnArrowPointer - arrow %d: kind %d has no pictures", id, kind);
    return;
  }
  auto arrow = std::make_unique<C2DAnimation>();
  arrow->flags = C2DAnimation::kPlayContinuously;
  arrow->framesPerSecond = kArrowFramesPerSecond;
  arrow->Load(ArrowPicture(kind));
  arrow->Reset();
  arrow->Start();
  arrow->position.x = x;
  arrow->position.y = y;
  arrowPointers[id] = std::move(arrow);
  arrowKinds[id] = kind;
}

void CQuillhaven::RemoveArrowPointer(std::int32_t id) {
  arrowPointers.erase(id);
  arrowKinds.erase(id);
}
