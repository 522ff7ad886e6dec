#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/2DAnimation.h"

// One sprite of the leaf effect behind the score box: a leaf that falls and
// sways, or a flower that grows where it stands. A free record waits to be
// used again by the next sprite.
struct FlowerSprite {
  static constexpr std::uint16_t kFree = 0;
  static constexpr std::uint16_t kFallingLeaf = 1;
  static constexpr std::uint16_t kFlower = 2;
  // The leaf variant that sways as it falls.
  static constexpr std::uint16_t kDaisy = 4;

  std::unique_ptr<C2DAnimation> animation;
  std::uint16_t state = kFree;
  // The random pick of its picture.
  std::uint16_t variant = 0;
  float x = 0.0f;
  float y = 0.0f;
  float swayPhase = 0.0f;
};

// The first frames of the pictures, by variant.
inline constexpr std::array<std::u16string_view, 3> kFlowerAnimations = {
    u"interface\\anims\\roses01.png", u"interface\\anims\\flower01.png", u"interface\\anims\\flora01.png"};
inline constexpr std::array<std::u16string_view, 5> kLeafAnimations = {
    u"interface\\anims\\gleaf01.png", u"interface\\anims\\gleaf01.png", u"interface\\anims\\gleaf01.png",
    u"interface\\anims\\bleaf01.png", u"interface\\anims\\daisy01.png"};
