// The leaf effect behind the score box of a won level: leaves fall and sway
// across the screen, and flowers grow along its lower edge.
#include <algorithm>
#include <cmath>

#include "engine/script/Random.h"
#include "platform/Renderer.h"
#include "town/Quillhaven.h"

namespace {

constexpr std::int16_t kMostFlowers = 10;
constexpr float kFramesPerSecond = 15.0f;
// Seconds between two chances of new sprites.
constexpr float kSpawnInterval = 0.1f;
constexpr float kLeafFallSpeed = 100.0f;
constexpr float kSwaySpeed = 2.5f;
constexpr float kSwayWidth = 20.0f;
// Where the flowers stand: their pictures end on this line.
constexpr float kFlowerGround = 673.0f;
constexpr int kStartingSprites = 3;

void StartAnimation(C2DAnimation& animation, std::u16string_view path, std::uint32_t flags) {
  animation.flags = flags;
  animation.framesPerSecond = kFramesPerSecond;
  animation.Load(path);
  animation.Reset();
  animation.Start();
}

// One to four.
int SpriteBatch() { return Random() % 4 + 1; }

}  // namespace

void CQuillhaven::StartFlowerEffect() {
  flowerEffectOn = true;
  flowerSpawnElapsed = 0.0f;
  fallingLeafCount = 0;
  flowerCount = 0;
  for (int i = 0; i < kStartingSprites; ++i) {
    SpawnFlowerSprite();
  }
}

void CQuillhaven::SpawnFlowerSprite() {
  const auto free =
      std::find_if(flowerSprites.begin(), flowerSprites.end(),
                   [](const FlowerSprite& sprite) { return sprite.state == FlowerSprite::kFree; });
  FlowerSprite& sprite = free != flowerSprites.end() ? *free : flowerSprites.emplace_back();
  sprite.animation = std::make_unique<C2DAnimation>();
  C2DAnimation& animation = *sprite.animation;
  if (flowerCount < kMostFlowers && Random() % 5 == 1) {
    sprite.state = FlowerSprite::kFlower;
    sprite.variant = static_cast<std::uint16_t>(Random() % 3);
    // A flower grows once and stays grown.
    StartAnimation(animation, kFlowerAnimations[sprite.variant], C2DAnimation::kPlayOnce | C2DAnimation::kStayOnLastFrame);
    sprite.y = kFlowerGround - static_cast<float>(animation.height);
    sprite.x = static_cast<float>(Random() % platform::kLogicalWidth);
    ++flowerCount;
  } else {
    sprite.state = FlowerSprite::kFallingLeaf;
    sprite.variant = static_cast<std::uint16_t>(Random() % 5);
    StartAnimation(animation, kLeafAnimations[sprite.variant], C2DAnimation::kPlayContinuously);
    sprite.y = static_cast<float>(Random() % 100 - 50);
    sprite.x = static_cast<float>(Random() % platform::kLogicalWidth);
    ++fallingLeafCount;
  }
  sprite.swayPhase = 0.0f;
}

void CQuillhaven::UpdateFlowerEffect(float dt) {
  if (!flowerEffectOn) {
    return;
  }
  for (FlowerSprite& sprite : flowerSprites) {
    sprite.animation->Update(dt);
    if (sprite.state != FlowerSprite::kFallingLeaf) {
      continue;
    }
    sprite.y += kLeafFallSpeed * dt;
    sprite.swayPhase += kSwaySpeed * dt;
    // Off the bottom of the screen: its record waits for the next sprite.
    if (sprite.y > static_cast<float>(platform::kLogicalHeight)) {
      sprite.state = FlowerSprite::kFree;
      --fallingLeafCount;
    }
  }
  flowerSpawnElapsed += dt;
  while (flowerSpawnElapsed >= kSpawnInterval) {
    flowerSpawnElapsed -= kSpawnInterval;
    if (Random() % 2 == 0) {
      continue;
    }
    // A fresh draw after every sprite says whether the batch goes on.
    int batch = SpriteBatch();
    int spawned = 0;
    while (spawned < batch) {
      SpawnFlowerSprite();
      ++spawned;
      batch = SpriteBatch();
    }
  }
}

void CQuillhaven::RenderFlowerEffect() {
  if (!flowerEffectOn) {
    return;
  }
  for (const FlowerSprite& sprite : flowerSprites) {
    if (sprite.state == FlowerSprite::kFree) {
      continue;
    }
    float x = sprite.x - static_cast<float>(sprite.animation->width);
    if (sprite.state == FlowerSprite::kFallingLeaf && sprite.variant == FlowerSprite::kDaisy) {
      x += kSwayWidth * std::sin(sprite.swayPhase);
    }
    sprite.animation->RenderAt(x, sprite.y, 0.0f, CSceneObject::kKeepAlpha);
  }
}

void CQuillhaven::ClearFlowerEffect() {
  flowerEffectOn = false;
  flowerSprites.clear();
}

void CQuillhaven::ReleaseFlowerSprites() {
  for (const FlowerSprite& sprite : flowerSprites) {
    sprite.animation->OnLostDevice();
  }
}

void CQuillhaven::RestoreFlowerSprites() {
  for (const FlowerSprite& sprite : flowerSprites) {
    sprite.animation->OnResetDevice();
  }
}
