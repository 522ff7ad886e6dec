// The leaf effect behind the score box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/script/Random.h"
#include "tests/support/TownEffectsStage.h"
#include "town/Quillhaven.h"

namespace {

class FlowerEffectTest : public ::testing::Test {
 protected:
  FlowerEffectTest() : town_(effects_.Start()) { SeedRandom(2026); }

  std::size_t WithState(std::uint16_t state) const {
    return static_cast<std::size_t>(std::count_if(town_.flowerSprites.begin(), town_.flowerSprites.end(),
                                                  [state](const FlowerSprite& sprite) { return sprite.state == state; }));
  }
  // The counts agree with the sprites, and every sprite stands where it may.
  void ExpectConsistent() const {
    EXPECT_EQ(WithState(FlowerSprite::kFallingLeaf), static_cast<std::size_t>(town_.fallingLeafCount));
    EXPECT_EQ(WithState(FlowerSprite::kFlower), static_cast<std::size_t>(town_.flowerCount));
    for (const FlowerSprite& sprite : town_.flowerSprites) {
      if (sprite.state == FlowerSprite::kFree) {
        continue;
      }
      EXPECT_GE(sprite.x, 0.0f);
      EXPECT_LT(sprite.x, 1024.0f);
      const C2DAnimation& animation = *sprite.animation;
      EXPECT_EQ(animation.framesPerSecond, 15.0f);
      if (sprite.state == FlowerSprite::kFlower) {
        ASSERT_LT(sprite.variant, 3);
        EXPECT_EQ(animation.height, kTestFlowerHeights[sprite.variant]);
        EXPECT_EQ(sprite.y, 673.0f - static_cast<float>(kTestFlowerHeights[sprite.variant]));
        EXPECT_EQ(animation.flags, C2DAnimation::kPlayOnce | C2DAnimation::kStayOnLastFrame);
      } else {
        ASSERT_LT(sprite.variant, 5);
        EXPECT_EQ(animation.width, sprite.variant < 3 ? 10 : (sprite.variant == 3 ? 12 : 14));
        EXPECT_EQ(animation.flags, C2DAnimation::kPlayContinuously);
        EXPECT_LE(sprite.y, 768.0f);
      }
    }
  }

  TownEffectsStage effects_;
  CQuillhaven& town_;
};

TEST_F(FlowerEffectTest, NothingMovesOrIsDrawnUntilTheEffectStarts) {
  EXPECT_FALSE(town_.flowerEffectOn);
  town_.UpdateFlowerEffect(5.0f);
  town_.RenderFlowerEffect();
  EXPECT_TRUE(town_.flowerSprites.empty());
  EXPECT_TRUE(effects_.TakeDrawn().empty());
}

// Three sprites at the start; then one to four at half the chances every
// tenth of a second, leaves recycled once they fall out, never an eleventh flower.
TEST_F(FlowerEffectTest, TheEffectSpawnsFallsAndStopsAtTenFlowers) {
  town_.StartFlowerEffect();
  EXPECT_TRUE(town_.flowerEffectOn);
  ASSERT_EQ(town_.flowerSprites.size(), 3u);
  EXPECT_EQ(town_.fallingLeafCount + town_.flowerCount, 3);
  ExpectConsistent();
  town_.UpdateFlowerEffect(0.05f);
  EXPECT_EQ(town_.flowerSprites.size(), 3u);
  EXPECT_FLOAT_EQ(town_.flowerSpawnElapsed, 0.05f);

  std::size_t most = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    town_.UpdateFlowerEffect(0.05f);
    most = std::max(most, town_.flowerSprites.size());
    ASSERT_LE(town_.flowerCount, 10);
  }
  ExpectConsistent();
  EXPECT_EQ(town_.flowerCount, 10);
  // A minute of leaves that fall 100 pixels a second: about 95 in the air at
  // once; their records are used again, so the list stops growing.
  EXPECT_GT(town_.fallingLeafCount, 50);
  EXPECT_LT(town_.fallingLeafCount, 160);
  const std::size_t before = town_.flowerSprites.size();
  for (int frame = 0; frame < 400; ++frame) {
    town_.UpdateFlowerEffect(0.05f);
  }
  EXPECT_LT(town_.flowerSprites.size(), before + before / 4);
  ExpectConsistent();
}

TEST_F(FlowerEffectTest, ALeafPastTheBottomFreesItsRecordForTheNextSprite) {
  town_.StartFlowerEffect();
  // Well in the air, every sprite a falling leaf; the second about to leave.
  for (FlowerSprite& sprite : town_.flowerSprites) {
    if (sprite.state == FlowerSprite::kFlower) {
      --town_.flowerCount;
      ++town_.fallingLeafCount;
      sprite.state = FlowerSprite::kFallingLeaf;
    }
    sprite.y = 0.0f;
  }
  town_.flowerSprites[1].y = 767.0f;
  // At 768 it is still on the screen's last line; past it, it is gone.
  town_.UpdateFlowerEffect(0.01f);
  EXPECT_EQ(town_.flowerSprites[1].state, FlowerSprite::kFallingLeaf);
  EXPECT_FLOAT_EQ(town_.flowerSprites[1].y, 768.0f);
  EXPECT_FLOAT_EQ(town_.flowerSprites[1].swayPhase, 0.025f);
  EXPECT_FLOAT_EQ(town_.flowerSprites[0].y, 1.0f);
  town_.UpdateFlowerEffect(0.01f);
  EXPECT_EQ(town_.flowerSprites[1].state, FlowerSprite::kFree);
  EXPECT_EQ(town_.fallingLeafCount, 2);
  // The next sprite takes the free record before the list grows.
  while (town_.flowerSprites[1].state == FlowerSprite::kFree) {
    ASSERT_EQ(town_.flowerSprites.size(), 3u);
    town_.UpdateFlowerEffect(0.1f);
  }
  EXPECT_LT(town_.flowerSprites[1].y, 768.0f);
  EXPECT_EQ(town_.flowerSprites[1].swayPhase, 0.0f);
  ExpectConsistent();
}

// Drawn at their point less their width; a daisy sways 20 pixels either side,
// the other leaves and the flowers do not; a free record is not drawn.
TEST_F(FlowerEffectTest, SpritesAreDrawnLeftOfTheirPointAndDaisiesSway) {
  town_.StartFlowerEffect();
  ASSERT_EQ(town_.flowerSprites.size(), 3u);
  const struct {
    std::uint16_t state;
    std::uint16_t variant;
    const char16_t* picture;
  } kSprites[] = {{FlowerSprite::kFallingLeaf, FlowerSprite::kDaisy, u"interface\\anims\\daisy01.png"},
                  {FlowerSprite::kFallingLeaf, 3, u"interface\\anims\\bleaf01.png"},
                  {FlowerSprite::kFlower, 1, u"interface\\anims\\flower01.png"}};
  for (std::size_t i = 0; i < 3; ++i) {
    FlowerSprite& sprite = town_.flowerSprites[i];
    sprite.state = kSprites[i].state;
    sprite.variant = kSprites[i].variant;
    sprite.animation->Load(kSprites[i].picture);
    sprite.x = 500.0f;
    sprite.y = 100.0f + static_cast<float>(i);
    sprite.swayPhase = std::numbers::pi_v<float> / 2.0f;
  }
  effects_.TakeDrawn();
  town_.RenderFlowerEffect();
  const auto drawn = effects_.TakeDrawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_FLOAT_EQ(drawn[0].x, 500.0f - 14.0f + 20.0f);
  EXPECT_EQ(drawn[0].y, 100.0f);
  EXPECT_EQ(drawn[1].x, 500.0f - 12.0f);
  EXPECT_EQ(drawn[2].x, 500.0f - 22.0f);
  EXPECT_EQ(drawn[2].y, 102.0f);
  // Drawn with their own alpha.
  town_.flowerSprites[1].animation->alpha = 99;
  town_.flowerSprites[2].state = FlowerSprite::kFree;
  town_.RenderFlowerEffect();
  const auto again = effects_.TakeDrawn();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].alpha, 99);
}

TEST_F(FlowerEffectTest, ClearingEndsTheEffectAndItsSprites) {
  town_.StartFlowerEffect();
  town_.UpdateFlowerEffect(1.0f);
  town_.OnLostDevice();
  town_.OnResetDevice();
  town_.ClearFlowerEffect();
  EXPECT_FALSE(town_.flowerEffectOn);
  EXPECT_TRUE(town_.flowerSprites.empty());
  town_.UpdateFlowerEffect(1.0f);
  effects_.TakeDrawn();
  town_.RenderFlowerEffect();
  EXPECT_TRUE(town_.flowerSprites.empty());
  EXPECT_TRUE(effects_.TakeDrawn().empty());
}

// The town's frame runs the effect and draws it between the scene and the menu button.
TEST_F(FlowerEffectTest, TheTownsFrameRunsAndDrawsTheEffect) {
  town_.Update(0.0f);
  town_.StartFlowerEffect();
  std::vector<float> ys;
  for (const FlowerSprite& sprite : town_.flowerSprites) {
    ys.push_back(sprite.y);
  }
  town_.Update(0.05f);
  for (std::size_t i = 0; i < ys.size(); ++i) {
    const bool falls = town_.flowerSprites[i].state == FlowerSprite::kFallingLeaf;
    EXPECT_FLOAT_EQ(town_.flowerSprites[i].y, ys[i] + (falls ? 5.0f : 0.0f));
  }
  EXPECT_FLOAT_EQ(town_.flowerSpawnElapsed, 0.05f);
  effects_.TakeDrawn();
  town_.Render();
  const auto drawn = effects_.TakeDrawn();
  // The three sprites, then the menu button last.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[3].x, static_cast<float>(CQuillhaven::kMenuButtonLeft));
}

}  // namespace
