#include "engine/script/Condition.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/script/Random.h"
#include "engine/script/VariableStore.h"

namespace {

// Tag "a" is 3, tag "neg" is -2, state "s" exists; "b" and "t" exist in no form.
class ConditionTest : public ::testing::Test {
 protected:
  ConditionTest() {
    store_.SetTag(u"a", 3);
    store_.SetTag(u"neg", static_cast<std::uint16_t>(-2));
    store_.SetState(u"s", u"value");
  }
  CVariableStore store_;
};

TEST_F(ConditionTest, Table) {
  const struct {
    std::u16string_view condition;
    bool holds;
  } cases[] = {
      {u"", true},
      {u"1", true},
      {u"0", false},
      {u"!0", true},
      {u"done", true},
      {u"debug", false},
      {u"!debug", true},
      {u"!restricted", true},
      {u"nonsense", false},
      {u"!nonsense", true},
      {u"action anything", false},  // no game mode
      {u"!action anything", true},
      {u"scene map", false},  // no scene
      {u"tag a", true},
      {u"TAG A", true},
      {u"tag b", false},
      {u"!tag b", true},
      {u"tag b <5", true},  // an absent tag counts as -1
      {u"tag b >-2", true},
      {u"tag b -1", true},
      {u"tag b 0", false},
      {u"tag a 3", true},
      {u"tag a 4", false},
      {u"tag a >2", true},
      {u"tag a >3", false},
      {u"tag a <3", false},
      {u"tag a <4", true},
      {u"tag neg <-1", true},
      {u"tag a 3x", true},  // digits up to the first other character
      {u"state s", true},
      {u"state t", false},
      {u"!state t", true},
      // "," is and
      {u"tag a,state s", true},
      {u"tag a,tag b", false},
      {u"tag a, !tag b", true},
      {u",,tag a,,", true},
      // one "|" anywhere turns every separator into or
      {u"tag b,0|tag a", true},
      {u"tag b,0|0", false},
      {u"0|0,tag a", true},
      // the group is decided first and stands for "1" or "0"
      {u"tag a,(tag b|state s)", true},
      {u"tag a,(tag b|0)", false},
      {u"tag b,(tag a|state s)", false},
      {u"tag b|(tag a,state s)", true},
      {u"tag b|(tag a,tag b)", false},
      {u"(tag a|tag b)", true},             // nothing before the group
      {u"tag a,(tag b|state s", true},      // a group left open runs to the end
      {u"tag a,(tag a)0", true},            // what follows the group is dropped
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EvaluateCondition(c.condition), c.holds) << ToUtf8(c.condition);
  }
}

// The position in the seeded sequence that the next draw comes from, after
// the condition was evaluated: the number of draws it made.
std::optional<size_t> DrawsMadeBy(std::u16string_view condition, bool* holds) {
  constexpr std::uint32_t kSeed = 12345;
  SeedRandom(kSeed);
  std::vector<int> sequence;
  for (int i = 0; i < 4; ++i) {
    sequence.push_back(Random());
  }
  SeedRandom(kSeed);
  *holds = EvaluateCondition(condition);
  const int next = Random();
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i] == next) {
      return i;
    }
  }
  return std::nullopt;
}

TEST_F(ConditionTest, RandDrawsOnlyWhenReached) {
  const struct {
    std::u16string_view condition;
    size_t draws;
    std::optional<bool> holds;
  } cases[] = {
      {u"1|rand 2", 0, true},
      {u"0|rand 2", 1, std::nullopt},
      {u"0,rand 2", 0, false},
      {u"1,rand 2", 1, std::nullopt},
      {u"rand 1", 1, true},
      {u"rand 1,rand 1", 2, true},
      // without a usable range the term is false and draws nothing
      {u"rand 0", 0, false},
      {u"rand -3", 0, false},
      {u"rand", 0, false},
      {u"!rand 0", 0, true},
  };
  for (const auto& c : cases) {
    bool holds = false;
    const auto draws = DrawsMadeBy(c.condition, &holds);
    EXPECT_EQ(draws, c.draws) << ToUtf8(c.condition);
    if (c.holds) {
      EXPECT_EQ(holds, *c.holds) << ToUtf8(c.condition);
    }
  }
}

TEST_F(ConditionTest, RandIsOneChanceInN) {
  SeedRandom(99);
  int held = 0;
  for (int i = 0; i < 4000; ++i) {
    held += EvaluateCondition(u"rand 4") ? 1 : 0;
  }
  EXPECT_GT(held, 800);
  EXPECT_LT(held, 1200);
}

TEST(Condition, TagAndStateTermsWithoutAStoreAreFalse) {
  ASSERT_EQ(gVariableStore, nullptr);
  EXPECT_FALSE(EvaluateTerm(u"tag a"));
  EXPECT_FALSE(EvaluateTerm(u"tag a <5"));
  EXPECT_FALSE(EvaluateTerm(u"state s"));
  EXPECT_TRUE(EvaluateTerm(u"!tag a"));
}

TEST(Condition, NegationMarkAndLongTexts) {
  EXPECT_TRUE(EvaluateTerm(u" !0"));
  EXPECT_FALSE(EvaluateTerm(u"  !0"));  // the mark counts only first or after one blank
  // A condition is cut at 255 units: a term beyond that is never read.
  std::u16string padded(255, u',');
  EXPECT_TRUE(EvaluateCondition(padded + u"0"));
  EXPECT_FALSE(EvaluateCondition(padded.substr(1) + u"0"));
}

}  // namespace
