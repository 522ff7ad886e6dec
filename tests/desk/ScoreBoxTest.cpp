// The score box at a won level's end: its count of the bonuses and stars,
// where it draws them, its keys and buttons, and the box opened anywhere but
// in the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "desk/ScoreBox.h"
#include "engine/modes/Puzzle.h"
#include "engine/script/EventManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/Keys.h"
#include "platform/AudioMixer.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/ToneWave.h"
#include "tests/support/TownStage.h"
#include "town/Quillhaven.h"

namespace {

// The box 500 x 480, at (262, 144); continue 100 and replay 120 wide; a star 20 wide.
constexpr int kBoxX = 262;
constexpr int kBoxY = 144;
constexpr std::uint32_t kBoxColour = 0xFF404040;
constexpr std::uint32_t kStarColour = 0xFFFFFF00;
// Each digit of the number font's first style is 10 x 16 and a colour of its own.
constexpr int kDigitWidth = 10;
constexpr int kDigitHeight = 16;
std::uint32_t DigitColour(int digit) { return 0xFF000000u | static_cast<std::uint32_t>(digit * 20 + 20) << 16; }

ArchiveEntries ScoreBoxFiles() {
  ArchiveEntries entries = {
      {u"interface\\score_box.png", SolidPng(500, 480, kBoxColour)},
      {u"interface\\continue.png", SolidPng(100, 40, 0xFF00FF00)},
      {u"interface\\continue_high.png", SolidPng(100, 40, 0xFF00FF00)},
      {u"interface\\replay.png", SolidPng(120, 40, 0xFF0000FF)},
      {u"interface\\replay_high.png", SolidPng(120, 40, 0xFF0000FF)},
      {u"interface\\score_star.png", SolidPng(20, 20, kStarColour)},
      {u"sounds\\score_begin.wav", ToneWave(64)},
      {u"sounds\\score_star.wav", ToneWave(64)},
  };
  for (int digit = 0; digit < 10; ++digit) {
    entries.push_back({FormatW(u"interface\\num_%dw.png", digit), SolidPng(kDigitWidth, kDigitHeight, DigitColour(digit))});
  }
  return entries;
}

std::vector<int> Corners(const platform::Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// The level's results as the town's score left them.
struct Results {
  float day = 0;
  float money = 0;
  float credits = 0;
  float materials = 0;
  float stars = 0;
  float campaignStars = 0;
};

class ScoreBoxTest : public ::testing::Test {
 protected:
  ScoreBoxTest() { sounds_.Init(&mixer_); }

  CQuillhaven& StartTown(const Results& results, float pointsPerSecond = 1000.0f, float starTime = 0.5f) {
    CQuillhaven& town = *stage_.Start("", ScoreBoxFiles());
    town.fvars[fDayBonus] = results.day;
    town.fvars[fMoneyBonus] = results.money;
    town.fvars[fEnergyCreditsBonus] = results.credits;
    town.fvars[fMaterialsBonus] = results.materials;
    town.fvars[fLevelStars] = results.stars;
    town.fvars[fCampaignStars] = results.campaignStars;
    town.fvars[fScoreTotalCopy] = results.day + results.money + results.credits + results.materials;
    town.data.parameters.Set(u"score_max_points_per_update", pointsPerSecond);
    town.data.parameters.Set(u"scorebox_star_bonus_time", starTime);
    return town;
  }
  // Updates of a tenth of a second until the count is done (at most a minute's).
  std::vector<std::int32_t> CountToTheEnd() {
    std::vector<std::int32_t> totals;
    for (int frame = 0; frame < 600 && box_.GetState() != CScoreBox::kDone; ++frame) {
      box_.Update(0.1f);
      totals.push_back(box_.ShownTotal());
    }
    return totals;
  }
  platform::Frame Draw() {
    stage_.stage.Renderer().Clear(0xFF000000);
    box_.Render();
    return stage_.stage.Renderer().ReadPixels();
  }

  TownStage stage_;
  platform::AudioMixer mixer_;
  CSoundManager sounds_;
  CScoreBox box_;
};

struct CountCase {
  const char* name;
  Results results;
  float pointsPerSecond;
  // The total when the bonuses are counted, and at the end.
  std::int32_t countedTotal;
  std::int32_t finalTotal;
  std::int32_t stars;
};

const CountCase kCountCases[] = {
    {"two stars each add the level's score", {500, 1200, 300, 0, 2, 7}, 1000.0f, 2000, 6000, 2},
    {"no day and no materials bonus", {0, 400, 100, 0, 1, 1}, 1000.0f, 500, 1000, 1},
    {"no stars: the bonuses are the total", {500, 1200, 300, 250, 0, 3}, 1000.0f, 2250, 2250, 0},
    {"fewer than one star is none", {500, 1200, 300, 0, -1, 0}, 1000.0f, 2000, 2000, 0},
    {"a count in one step overshoots nothing", {500, 1200, 300, 7, 1, 1}, 1.0e6f, 2007, 4014, 1},
};

class ScoreBoxCountTest : public ScoreBoxTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ScoreBoxCountTest, CountsTheBonusesThenTheStars) {
  const CountCase& count = GetParam();
  StartTown(count.results, count.pointsPerSecond);
  box_.Init(kScoreBox, u"");
  EXPECT_EQ(box_.FinalTotal(), count.finalTotal);
  const std::vector<std::int32_t> totals = CountToTheEnd();
  ASSERT_EQ(box_.GetState(), CScoreBox::kDone);
  // The total never counts down and, before any star, stops at the bonuses' sum.
  for (std::size_t i = 1; i < totals.size(); ++i) {
    EXPECT_GE(totals[i], totals[i - 1]);
  }
  EXPECT_NE(std::find(totals.begin(), totals.end(), count.countedTotal), totals.end());
  EXPECT_EQ(box_.ShownTotal(), count.finalTotal);
  EXPECT_EQ(box_.ShownStars(), count.stars);
  EXPECT_EQ(box_.ShownBonus(0), static_cast<std::int32_t>(count.results.day));
  EXPECT_EQ(box_.ShownBonus(3), static_cast<std::int32_t>(count.results.materials));
  // The campaign's figure starts before this level's stars and ends after them.
  EXPECT_EQ(box_.ShownCampaignStars(), static_cast<std::int32_t>(count.results.campaignStars));
}

INSTANTIATE_TEST_SUITE_P(Counts, ScoreBoxCountTest, ::testing::ValuesIn(kCountCases), CaseName<CountCase>);

TEST_F(ScoreBoxTest, CountsInStepsAndEachStarAfterItsTime) {
  StartTown({500, 1200, 300, 0, 2, 7}, 1000.0f, 0.5f);
  box_.Init(kScoreBox, u"");
  EXPECT_EQ(box_.ShownCampaignStars(), 5);
  box_.Update(0.1f);  // the first update counts nothing
  EXPECT_EQ(box_.GetState(), CScoreBox::kDays);
  EXPECT_EQ(box_.ShownTotal(), 0);
  box_.Update(0.1f);
  EXPECT_EQ(box_.ShownBonus(0), 100);
  EXPECT_EQ(box_.ShownTotal(), 100);
  while (box_.GetState() != CScoreBox::kStars) {
    box_.Update(0.1f);
  }
  EXPECT_EQ(box_.ShownTotal(), 2000);
  box_.Update(0.5f);  // not past the star's time yet
  EXPECT_EQ(box_.ShownStars(), 0);
  box_.Update(0.1f);
  EXPECT_EQ(box_.ShownStars(), 1);
  EXPECT_EQ(box_.ShownCampaignStars(), 6);
  EXPECT_EQ(box_.ShownTotal(), 4000);
  EXPECT_TRUE(sounds_.IsPlaying(u"score_star"));
  box_.Update(0.6f);
  EXPECT_EQ(box_.GetState(), CScoreBox::kDone);
  EXPECT_EQ(box_.ShownTotal(), 6000);
  EXPECT_EQ(box_.ShownCampaignStars(), 7);
}

TEST_F(ScoreBoxTest, AStepBelowOnePointMovesNothing) {
  StartTown({500, 0, 0, 0, 0, 0}, 1.0f);
  box_.Init(kScoreBox, u"");
  for (int frame = 0; frame < 20; ++frame) {
    box_.Update(0.1f);
  }
  EXPECT_EQ(box_.GetState(), CScoreBox::kDays);
  EXPECT_EQ(box_.ShownBonus(0), 0);
}

TEST_F(ScoreBoxTest, StartsTheLeavesAndItsSoundAndLaysOutItsButtons) {
  CQuillhaven& town = StartTown({});
  box_.Init(kScoreBox, u"");
  EXPECT_TRUE(town.flowerEffectOn);
  EXPECT_TRUE(sounds_.IsPlaying(u"score_begin"));
  EXPECT_EQ(box_.Background()->position.x, kBoxX);
  EXPECT_EQ(box_.Background()->position.y, kBoxY);
  // Both start from the continue button's centred place, 64 above the bottom, and move apart.
  EXPECT_EQ(Corners(box_.GetButton(CScoreBox::kContinueButton).rect), (std::vector<int>{397, 560, 497, 600}));
  EXPECT_EQ(Corners(box_.GetButton(CScoreBox::kReplayButton).rect), (std::vector<int>{540, 560, 660, 600}));
}

TEST_F(ScoreBoxTest, DrawsTheFiguresWhereTheBoxHasTheirPlaces) {
  StartTown({5, 0, 0, 0, 2, 4}, 1000.0f, 0.0f);
  box_.Init(kScoreBox, u"");
  box_.SetAlpha(255.0f);
  box_.Update(0.1f);
  box_.Update(0.1f);
  platform::Frame frame = Draw();
  // The day counter, counted, ends at x 443 of the box, its middle at y 99; money, being counted,
  // shows below it, and the energy credits' counter is not reached yet.
  const int dayLeft = kBoxX + 443 - kDigitWidth;
  const int dayTop = kBoxY + 99 - kDigitHeight / 2;
  EXPECT_EQ(frame.At(dayLeft, dayTop), DigitColour(5));
  EXPECT_EQ(frame.At(dayLeft - 1, dayTop), kBoxColour);
  EXPECT_EQ(frame.At(kBoxX + 443 - kDigitWidth, kBoxY + 150 - kDigitHeight / 2), DigitColour(0));
  EXPECT_EQ(frame.At(kBoxX + 443 - kDigitWidth, kBoxY + 199 - kDigitHeight / 2), kBoxColour);
  // The campaign's stars before this level's, centred on x 382 at y 374.
  EXPECT_EQ(frame.At(kBoxX + 382 - kDigitWidth / 2, kBoxY + 374 - kDigitHeight / 2), DigitColour(2));
  // The total so far, right-aligned to x 443 at y 301.
  EXPECT_EQ(frame.At(kBoxX + 443 - 1, kBoxY + 301), DigitColour(5));
  EXPECT_EQ(frame.At(kBoxX + 65, kBoxY + 357), kBoxColour);
  while (box_.GetState() != CScoreBox::kDone) {
    box_.Update(0.1f);
  }
  frame = Draw();
  // Two stars side by side from (65, 357).
  EXPECT_EQ(frame.At(kBoxX + 65, kBoxY + 357), kStarColour);
  EXPECT_EQ(frame.At(kBoxX + 65 + 20, kBoxY + 357), kStarColour);
  EXPECT_EQ(frame.At(kBoxX + 65 + 40, kBoxY + 357), kBoxColour);
  EXPECT_EQ(frame.At(kBoxX + 382 - kDigitWidth / 2, kBoxY + 374 - kDigitHeight / 2), DigitColour(4));
  // 5 x 3 = 15.
  EXPECT_EQ(frame.At(kBoxX + 443 - 1, kBoxY + 301), DigitColour(5));
  EXPECT_EQ(frame.At(kBoxX + 443 - 11, kBoxY + 301), DigitColour(1));
}

TEST_F(ScoreBoxTest, EscapeContinuesOnceTheBoxIsUpAndNeverReplays) {
  StartTown({});
  gEventManager->RunCommands(u"wait 5", nullptr);
  box_.Init(kScoreBox, u"");
  box_.Update(0.1f);
  box_.OnKey(kEscapeCode);
  EXPECT_FALSE(box_.IsClosing());
  box_.Update(1.0f);
  box_.OnKey(u'x');
  EXPECT_FALSE(box_.IsClosing());
  box_.OnKey(kEscapeCode);
  EXPECT_TRUE(box_.IsClosing());
  // Continuing leaves the queue alone and starts no scene.
  EXPECT_EQ(QueuedCommands(*gEventManager), (std::vector<std::u16string>{u"wait|5|||"}));
}

TEST_F(ScoreBoxTest, EnterContinuesToo) {
  StartTown({});
  box_.Init(kScoreBox, u"");
  box_.Update(1.0f);
  box_.OnKey(kEnterCode);
  EXPECT_TRUE(box_.IsClosing());
}

TEST_F(ScoreBoxTest, ReplayDropsTheQueueAndStartsTheDistrictAgain) {
  StartTown({});
  gEventManager->RunCommands(u"wait 5, sound sounds\\x.wav", nullptr);
  box_.Init(kScoreBox, u"");
  box_.Update(1.0f);
  box_.OnCancel();
  EXPECT_TRUE(box_.IsClosing());
  EXPECT_EQ(QueuedCommands(*gEventManager),
            (std::vector<std::u16string>{u"fade|out|||", u"scene|district5|||", u"fade|in|||"}));
}

// Anywhere but in the town the box has nothing to count: zeros, no leaves,
// and its buttons only close it.
TEST_F(ScoreBoxTest, OutsideTheTownItShowsZerosAndOnlyCloses) {
  stage_.Pack("", ScoreBoxFiles());
  ASSERT_FALSE(TownGameIsCurrent());
  box_.Init(kScoreBox, u"");
  box_.SetAlpha(255.0f);
  EXPECT_EQ(box_.FinalTotal(), 0);
  EXPECT_EQ(box_.LevelStars(), 0);
  CountToTheEnd();
  EXPECT_EQ(box_.GetState(), CScoreBox::kDone);
  EXPECT_EQ(box_.ShownTotal(), 0);
  box_.Render();
  box_.OnCancel();
  EXPECT_TRUE(box_.IsClosing());
  EXPECT_TRUE(gEventManager->Queue().empty());
  CScoreBox another;
  another.Init(kScoreBox, u"");
  another.OnConfirm();
  EXPECT_TRUE(another.IsClosing());
}

}  // namespace
