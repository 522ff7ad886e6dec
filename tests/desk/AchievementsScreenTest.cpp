// The achievements screen (the player's icons and level stars from the
// store) and the achievement box (an achievement's icon, title and text).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desk/AchievementBox.h"
#include "desk/AchievementsPuzzle.h"
#include "desk/ScoreBox.h"
#include "engine/ui/BoxFactory.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/ToneWave.h"
#include "tests/support/TownStage.h"

namespace {

constexpr std::uint32_t kStar = 0xFFFFFF00;
constexpr std::uint32_t kIcon = 0xFFFFFFFF;
constexpr int kIconSide = 30;

// Icon i's place: three columns of fifteen rows, left of each column's stars.
int IconX(std::size_t i) { return 150 + 219 * static_cast<int>(i / 15); }
int IconY(std::size_t i) { return 100 + 35 * static_cast<int>(i % 15); }

// The screen's scene: the 45 icons hidden at their places, each taking clicks
// on its picture, and the star, hidden too.
std::string ScreenScene(bool withStar = true) {
  std::string text;
  for (std::size_t i = 0; i < 45; ++i) {
    const int x = IconX(i);
    const int y = IconY(i);
    text += "object 2DOB\n  name scenes\\achievements\\" + ToUtf8(CAchievementsPuzzle::IconName(i)) +
            ".png\n  x " + std::to_string(x) + "\n  y " + std::to_string(y) + "\n  hitLeft " + std::to_string(x) +
            "\n  hitTop " + std::to_string(y) + "\n  hitRight " + std::to_string(x + kIconSide) + "\n  hitBottom " +
            std::to_string(y + kIconSide) + "\n  visibility 0\nend\n";
  }
  if (withStar) {
    text += "object 2DOB\n  name scenes\\achievements\\small_star.png\n  visibility 0\nend\n";
  }
  return text;
}

ArchiveEntries ScreenFiles() {
  ArchiveEntries entries = {{u"scenes\\achievements\\small_star.png", SolidPng(10, 10, kStar)}};
  for (std::size_t i = 0; i < 45; ++i) {
    entries.push_back({u"scenes\\achievements\\" + CAchievementsPuzzle::IconName(i) + u".png",
                       SolidPng(kIconSide, kIconSide, kIcon)});
  }
  return entries;
}

// 45 rating items of none but those given (level from 1, stars), as the town saves them.
std::u16string Ratings(const std::vector<std::pair<int, int>>& rated) {
  std::u16string text;
  for (int level = 1; level <= 45; ++level) {
    int stars = -1;
    for (const auto& [which, count] : rated) {
      stars = which == level ? count : stars;
    }
    text += FormatW(u"%d:", stars + 2);
  }
  return text + u"-1";
}

class AchievementsScreenTest : public ::testing::Test {
 protected:
  // The scene started with the store as the test set it, then the screen on it.
  CAchievementsPuzzle& Open(bool withStar = true) {
    stage_.Pack(ScreenScene(withStar), ScreenFiles());
    for (const auto& [key, value] : states_) {
      gVariableStore->SetState(key, value);
    }
    stage_.manager.LoadScene(u"test");
    screen_ = std::make_unique<CAchievementsPuzzle>();
    return *screen_;
  }
  platform::Frame Draw() {
    stage_.stage.Renderer().Clear(0xFF000000);
    screen_->Render();
    return stage_.stage.Renderer().ReadPixels();
  }
  bool Shown(std::size_t icon) const {
    return gCurrentScene->FindObject(CAchievementsPuzzle::IconName(icon), 1, 0)->IsVisible();
  }

  TownStage stage_;
  std::vector<std::pair<std::u16string, std::u16string>> states_;
  std::unique_ptr<CAchievementsPuzzle> screen_;
};

TEST_F(AchievementsScreenTest, AFullRecordShowsTheEarnedIconsAndTheStars) {
  std::u16string earned;
  for (int i = 0; i < 45; ++i) {
    earned += (i == 0 || i == 4 || i == 44) ? u"2:" : u"1:";
  }
  states_ = {{u"g_achievements", earned + u"-1"}, {u"g_level_star_ratings", Ratings({{1, -1}, {16, 1}, {45, 3}})}};
  CAchievementsPuzzle& screen = Open();
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(4));
  EXPECT_TRUE(Shown(44));
  EXPECT_FALSE(Shown(1));
  EXPECT_EQ(screen.StarRating(0), -1);
  const platform::Frame frame = Draw();
  // The 16th level starts the second column; the 45th level's third star is the last of the last row.
  EXPECT_EQ(frame.At(410, 111), kStar);
  EXPECT_EQ(frame.At(410 + 22, 111), 0xFF000000u);
  EXPECT_EQ(frame.At(673, 601), kStar);
  EXPECT_EQ(frame.At(673 + 22, 601), 0xFF000000u);
  // Not played: no star.
  EXPECT_EQ(frame.At(191, 111), 0xFF000000u);
}

TEST_F(AchievementsScreenTest, AShortRecordReadsWhatItHolds) {
  states_ = {{u"g_achievements", u"2:2:-1"}, {u"g_level_star_ratings", u"4:-1"}};
  CAchievementsPuzzle& screen = Open();
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_EQ(screen.StarRating(0), 2);
  // The closing item and what is missing count as no stars.
  EXPECT_LE(screen.StarRating(1), 0);
  EXPECT_EQ(screen.StarRating(2), 0);
  const platform::Frame frame = Draw();
  EXPECT_EQ(frame.At(191 + 22, 111), kStar);
  EXPECT_EQ(frame.At(191, 146), 0xFF000000u);
}

TEST_F(AchievementsScreenTest, WithoutARecordAllIsLockedAndStarless) {
  CAchievementsPuzzle& screen = Open();
  for (std::size_t i = 0; i < 45; ++i) {
    EXPECT_FALSE(screen.IsEarned(i));
    EXPECT_FALSE(Shown(i));
    EXPECT_EQ(screen.StarRating(i), 0);
  }
}

TEST_F(AchievementsScreenTest, WithoutTheStarNoStarsAreDrawn) {
  states_ = {{u"g_level_star_ratings", Ratings({{1, 3}})}};
  Open(false);
  EXPECT_EQ(Draw().At(191, 111), 0xFF000000u);
}

// A click on an icon's place opens its box, a hidden one's as locked.
TEST_F(AchievementsScreenTest, AClickOpensTheBoxOfTheIconsPlace) {
  states_ = {{u"g_achievements", u"1:1:1:1:1:2:-1"}};
  CAchievementsPuzzle& screen = Open();
  gEventManager->Clear();
  screen.OnMouseDown(static_cast<std::int16_t>(IconX(5) + 5), static_cast<std::int16_t>(IconY(5) + 5));
  screen.OnMouseDown(static_cast<std::int16_t>(IconX(20) + 5), static_cast<std::int16_t>(IconY(20) + 5));
  screen.OnMouseDown(static_cast<std::int16_t>(IconX(0) + 1), static_cast<std::int16_t>(IconY(0) + 1));
  screen.OnMouseDown(5, 5);
  EXPECT_EQ(QueuedCommands(*gEventManager), (std::vector<std::u16string>{
                                                u"buttonbox|20|5||", u"buttonbox|20|-20||", u"buttonbox|20|-0||"}));
}

// The box's fixture texts: a header and three achievements, the last with a long title.
constexpr std::u16string_view kTexts =
    u"number\ttitle\trule\n"
    u"0\tSmiling Street\tA quarter of the district is happy.\n"
    u"1\tCheerful Town\t\tHalf of it is.\n"
    u"2\tA title of more than thirty-two units\tLong.\n";

ArchiveEntries BoxFiles() {
  ArchiveEntries entries = {
      {u"text\\achievements.txt", Utf16TextFile(kTexts)},
      {u"interface\\achievement_box.png", SolidPng(520, 460, 0xFF000000)},
      {u"interface\\ok.png", SolidPng(80, 40, 0xFF00FF00)},
      {u"interface\\ok_over.png", SolidPng(80, 40, 0xFF00FF00)},
      {u"sounds\\achievement.wav", ToneWave(64)},
  };
  for (int i = 1; i <= 45; ++i) {
    entries.push_back({FormatW(u"interface\\achievements\\achieve%02d.png", i), SolidPng(128, 128, kIcon)});
  }
  return entries;
}

class AchievementBoxTest : public ::testing::Test {
 protected:
  AchievementBoxTest() { sounds_.Init(&mixer_); }
  CAchievementBox& Init(std::u16string_view text) {
    box_.Init(kAchievementBox, text);
    return box_;
  }
  std::uint32_t IconPixel() {
    box_.SetAlpha(255.0f);
    stage_.stage.Renderer().Clear(0xFF000000);
    box_.Render();
    // The box at (252, 154); the icon centred, 95 below its top.
    return stage_.stage.Renderer().ReadPixels().At(252 + 196 + 10, 154 + 95 + 10);
  }

  TownStage stage_;
  platform::AudioMixer mixer_;
  CSoundManager sounds_;
  CAchievementBox box_;
};

TEST_F(AchievementBoxTest, AnEarnedOneInTheTownShowsItsLineAndSounds) {
  stage_.Start("", BoxFiles());
  CAchievementBox& box = Init(u"1");
  EXPECT_TRUE(sounds_.IsPlaying(u"achievement"));
  EXPECT_TRUE(box.IsUnlocked());
  EXPECT_EQ(box.Number(), 1);
  // Empty fields collapse.
  EXPECT_EQ(box.Title(), u"Cheerful Town");
  EXPECT_EQ(box.Text(), u"Half of it is.");
  EXPECT_EQ(box.Background()->position.x, 252);
  const platform::Rect& ok = box.GetButton(0).rect;
  EXPECT_EQ(std::vector<int>({ok.left, ok.top, ok.right, ok.bottom}), (std::vector<int>{472, 559, 552, 599}));
  EXPECT_EQ(box.TextRect().left, 302);
  EXPECT_EQ(box.TextRect().top, 474);
  EXPECT_EQ(IconPixel(), kIcon);
}

TEST_F(AchievementBoxTest, ALockedOneElsewhereIsSilentAndFaded) {
  stage_.Pack("", BoxFiles());
  CAchievementBox& box = Init(u"-0");
  EXPECT_FALSE(sounds_.IsPlaying(u"achievement"));
  EXPECT_FALSE(box.IsUnlocked());
  EXPECT_EQ(box.Number(), 0);
  EXPECT_EQ(box.Title(), u"Smiling Street");
  // White at alpha 64 over black.
  const std::uint32_t pixel = IconPixel();
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 64, 2);
}

TEST_F(AchievementBoxTest, ATitleIsCutAndANumberWithoutALineHasNoTexts) {
  stage_.Pack("", BoxFiles());
  EXPECT_EQ(Init(u"2").Title(), u"A title of more than thirty-two ");
  CAchievementBox other;
  other.Init(kAchievementBox, u"30");
  EXPECT_EQ(other.Title(), u"");
  EXPECT_EQ(other.Text(), u"");
  EXPECT_NE(other.Icon(), nullptr);
}

}  // namespace

namespace {

// The desk's library puts the screen and both boxes in place for the game.
TEST(DeskClasses, TheScreenAndTheBoxesAreInPlace) {
  EXPECT_NE(dynamic_cast<CScoreBox*>(CreateBox(kScoreBox).get()), nullptr);
  EXPECT_NE(dynamic_cast<CAchievementBox*>(CreateBox(kAchievementBox).get()), nullptr);
  TownStage stage;
  stage.Pack("puzzle achieve\n" + ScreenScene(), ScreenFiles());
  stage.manager.LoadScene(u"test");
  EXPECT_NE(dynamic_cast<CAchievementsPuzzle*>(gPuzzle), nullptr);
}

}  // namespace
