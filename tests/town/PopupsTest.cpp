// The town's HUD pop-ups, its figures and its number font.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TownEffectsStage.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

class PopupsTest : public ::testing::Test {
 protected:
  PopupsTest() : town_(effects_.Start()) {
    town_.data.deskTexts[u"numeric_separator"] = u",";
    town_.data.deskTexts[u"dollar_sign"] = u"$";
    town_.fvars[fNumberPopupTtl] = 2.0f;
    town_.fvars[fIconPopupTtl] = 10.0f;
    SetInterval(0.5f);
    // Which image each texture is: "w7", "g$", "o-", "icon 3".
    const char* const signs[] = {"$", "+", ",", "-"};
    const char styles[] = {'w', 'g', 'y', 'o'};
    for (std::size_t style = 0; style < 4; ++style) {
      for (std::size_t digit = 0; digit < 10; ++digit) {
        names_[TownEffectsStage::TextureOf(*town_.numberDigits[style][digit])] =
            std::string(1, styles[style]) + std::to_string(digit);
      }
      for (std::size_t sign = 0; sign < 4; ++sign) {
        names_[TownEffectsStage::TextureOf(*town_.numberSigns[style][sign])] = std::string(1, styles[style]) + signs[sign];
      }
    }
    for (std::size_t icon = 0; icon < town_.scoreIcons.size(); ++icon) {
      names_[TownEffectsStage::TextureOf(*town_.scoreIcons[icon])] = "icon " + std::to_string(icon);
    }
  }

  void SetInterval(float seconds) { town_.data.parameters.Set(kIconPopupEmitTimeParameter, seconds); }

  // What was drawn since the last look: "name@x,y/alpha" for each image.
  std::vector<std::string> Drawn() {
    std::vector<std::string> drawn;
    for (const auto& quad : effects_.TakeDrawn()) {
      const auto name = names_.find(quad.texture);
      char place[64];
      std::snprintf(place, sizeof place, "@%g,%g/%d", static_cast<double>(quad.x), static_cast<double>(quad.y), quad.alpha);
      drawn.push_back((name != names_.end() ? name->second : "?") + place);
    }
    return drawn;
  }
  // Only the images' names, in drawing order.
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const std::string& drawn : Drawn()) {
      names.push_back(drawn.substr(0, drawn.find('@')));
    }
    return names;
  }

  TownEffectsStage effects_;
  CQuillhaven& town_;
  std::map<const platform::ITexture*, std::string> names_;
};

using Names = std::vector<std::string>;

TEST_F(PopupsTest, FormatNumberGroupsTheDigitsBehindTheDesksSigns) {
  const struct {
    std::int32_t value;
    bool currency;
    bool plus;
    const char16_t* separator;  // null: the desk has no such text
    const char16_t* sign;
    const char16_t* expected;
  } kCases[] = {
      {0, false, false, u",", u"$", u"0"},
      {999, false, false, u",", u"$", u"999"},
      {100, false, true, u",", u"$", u"+100"},
      {1000, false, false, u".", u"$", u"1.000"},
      {123456, false, false, u",", u"$", u"123,456"},
      {1234567, true, true, u",", u"$", u"$+1,234,567"},
      {-1234567, true, true, u",", u"$", u"$+-1,234,567"},
      {-1234, true, false, u",", u"$", u"$-1,234"},
      {INT_MIN, false, false, u",", u"$", u"-2,147,483,648"},
      {INT_MIN, true, false, u",", u"$", u"$-2,147,483,648"},
      {INT_MAX, false, false, u",", u"$", u"2,147,483,647"},
      // Only the first character of a desk text counts.
      {1234567, true, false, u". ", u"\u20AC\u20AC", u"\u20AC1.234.567"},
      // A missing text is left out; the digits stay.
      {1234567, false, false, nullptr, u"$", u"1234567"},
      {1234567, true, false, u"", u"$", u"$1234567"},
      {-1234, true, true, u",", nullptr, u"+-1,234"},
      {1234567, true, false, nullptr, nullptr, u"1234567"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.expected));
    town_.data.deskTexts.erase(u"numeric_separator");
    town_.data.deskTexts.erase(u"dollar_sign");
    if (c.separator != nullptr) {
      town_.data.deskTexts[u"numeric_separator"] = c.separator;
    }
    if (c.sign != nullptr) {
      town_.data.deskTexts[u"dollar_sign"] = c.sign;
    }
    EXPECT_EQ(town_.FormatNumber(c.value, c.currency, c.plus), c.expected);
  }
}

// The figure is signed; it stands centred on the point it floats from.
TEST_F(PopupsTest, ANumberPopupIsSignedAndCentredOnItsPoint) {
  const struct {
    float value;
    bool currency;
    const char16_t* text;
  } kCases[] = {
      {-250.0f, true, u"-$250"},
      {-250.0f, false, u"-250"},
      {250.0f, true, u"+$250"},
      {250.0f, false, u"+250"},
      {0.0f, true, u"$0"},
      {0.0f, false, u"0"},
      // Truncated toward zero, and only then signed.
      {0.9f, false, u"0"},
      {-0.9f, true, u"$0"},
      {-1234.7f, true, u"-$1,234"},
      // Held to 32 bits, the smallest negated in 64; NaN is nothing.
      {1e12f, false, u"+2,147,483,647"},
      {-1e12f, true, u"-$2,147,483,648"},
      {std::numeric_limits<float>::quiet_NaN(), true, u"$0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.text));
    town_.numberPopups.clear();
    town_.SpawnPopup(kMoneyNumberPopup, 904.0f, 28.0f, -30.0f, c.value, c.currency);
    ASSERT_EQ(town_.numberPopups.size(), 1u);
    const PopupRecord& popup = town_.numberPopups.front();
    EXPECT_EQ(popup.text, c.text);
    EXPECT_EQ(popup.x, 904.0f - town_.MeasureNumberText(c.text) / 2.0f);
    EXPECT_EQ(popup.y, 28.0f - kTestGlyphHeight / 2.0f);
    EXPECT_EQ(popup.dx, 0.0f);
    EXPECT_EQ(popup.dy, -30.0f);
    EXPECT_EQ(popup.timeToLive, 2.0f);
  }
  // "-$250" in style 0: minus 6, dollar 4, then 13, 16 and 11 for 2, 5 and 0.
  EXPECT_EQ(town_.MeasureNumberText(u"-$250"), 50.0f);
  // Another kind keeps its point and has no text.
  town_.SpawnPopup(kMoneyPopup, 30.0f, 40.0f, 5.0f, 250.0f, true);
  EXPECT_EQ(town_.numberPopups.back().x, 30.0f);
  EXPECT_EQ(town_.numberPopups.back().y, 40.0f);
  EXPECT_TRUE(town_.numberPopups.back().text.empty());
}

// Each glyph's image is drawn where the one before it ended.
TEST_F(PopupsTest, TheNumberFontWalksItsText) {
  const struct {
    const char16_t* text;
    std::int32_t style;
    Names drawn;
    float measured;  // in style 0
  } kCases[] = {
      {u"$+1,234", 1, {"g$@100,50/200", "g+@104,50/200", "g1@109,50/200", "g,@120,50/200", "g2@122,50/200",
                       "g3@134,50/200", "g4@147,50/200"}, 4 + 5 + 12 + 2 + 13 + 14 + 15},
      {u"\u20AC-5", 3, {"o$@100,50/200", "o-@104,50/200", "o5@110,50/200"}, 4 + 6 + 16},
      // A blank takes room without an image.
      {u"1 2", 0, {"w1@100,50/200", "w2@117,50/200"}, 12 + 5 + 13},
      // "k" draws the dollar image and hides what follows it, and nothing when nothing follows.
      {u"5k0", 2, {"y5@100,50/200", "y$@115,50/200"}, 16 + 4},
      {u"5k", 2, {"y5@100,50/200", "y$@115,50/200"}, 16 + 4},
      // A character without an image draws nothing and takes no room.
      {u"a/", 0, {}, 0},
      {u"1a2", 1, {"g1@100,50/200", "g2@111,50/200"}, 12 + 13},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.text));
    town_.DrawNumberText(c.style, c.text, 100.0f, 50.0f, 200);
    EXPECT_EQ(Drawn(), c.drawn);
    EXPECT_EQ(town_.MeasureNumberText(c.text), c.measured);
  }
  EXPECT_EQ(town_.GetNumberTextHeight(), static_cast<float>(kTestGlyphHeight));
  // The alpha stays within 0 to 255; a style the font has not draws nothing.
  town_.DrawNumberText(0, u"1", 0.0f, 0.0f, 300);
  town_.DrawNumberText(0, u"1", 0.0f, 0.0f, -5);
  EXPECT_EQ(Drawn(), (Names{"w1@0,0/255", "w1@0,0/0"}));
  town_.DrawNumberText(4, u"1", 0.0f, 0.0f, 255);
  town_.DrawNumberText(-1, u"1", 0.0f, 0.0f, 255);
  EXPECT_TRUE(Drawn().empty());
}

// Queued icons leave one per interval, the first of each queue at the next
// update; a clock is set back to 0, not reduced.
TEST_F(PopupsTest, QueuedIconsLeaveOnePerInterval) {
  town_.fvars[fIconPopupDx] = 10.0f;
  town_.fvars[fIconPopupDy] = -20.0f;
  town_.QueueCounterPopups(200.0f, 300.0f, 999.0f, 40.0f, 3, 2);
  ASSERT_EQ(town_.environmentPopupQueue.size(), 3u);
  ASSERT_EQ(town_.happinessPopupQueue.size(), 2u);
  EXPECT_TRUE(town_.environmentPopups.empty());
  // Beside the point by the star's width, less 25, above it by the height.
  const PopupRecord& queued = town_.environmentPopupQueue.front();
  EXPECT_EQ(queued.kind, kEnvironmentPopup);
  EXPECT_EQ(queued.x, 200.0f + 16.0f - 25.0f);
  EXPECT_EQ(queued.y, 260.0f);
  EXPECT_EQ(town_.happinessPopupQueue.front().x, 200.0f - 16.0f - 25.0f);

  const auto counts = [this] {
    return std::vector<std::size_t>{town_.environmentPopups.size(), town_.environmentPopupQueue.size(),
                                    town_.happinessPopups.size(), town_.happinessPopupQueue.size()};
  };
  town_.UpdatePopups(0.25f);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 2, 1, 1}));
  town_.UpdatePopups(0.25f);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 2, 1, 1}));
  town_.UpdatePopups(0.25f);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{2, 1, 2, 0}));
  town_.UpdatePopups(0.5f);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{3, 0, 2, 0}));
  // Queued icons wait without ageing; once out they move and age.
  const PopupRecord& first = town_.environmentPopups.front();
  EXPECT_EQ(first.timeToLive, 10.0f - 1.0f);
  EXPECT_EQ(first.x, 191.0f + 10.0f);
  EXPECT_EQ(first.y, 260.0f - 20.0f);
  EXPECT_EQ(town_.environmentPopups.back().timeToLive, 10.0f);

  // The desk's two queues; any other kind has none.
  town_.SpawnIconPopups(kMaterialsPopup, 110.0f, 668.0f, 2);
  town_.SpawnIconPopups(kWattsPopup, 110.0f, 668.0f, 1);
  {
    LogCapture log;
    town_.SpawnIconPopups(kMoneyPopup, 110.0f, 668.0f, 4);
    EXPECT_TRUE(log.Contains("kind 3 has no queue"));
  }
  EXPECT_EQ(town_.materialsPopupQueue.size(), 2u);
  EXPECT_EQ(town_.wattsPopupQueue.size(), 1u);
  EXPECT_EQ(town_.materialsPopupQueue.front().x, 110.0f);
  // Their clocks are not primed by queuing.
  town_.UpdatePopups(0.25f);
  EXPECT_TRUE(town_.materialsPopups.empty());
  town_.UpdatePopups(0.25f);
  EXPECT_EQ(town_.materialsPopups.size(), 1u);
  EXPECT_EQ(town_.wattsPopups.size(), 1u);
}

// Every lot has its four lists from the start; its icons leave its own
// queues and are drawn lot by lot, money before energy credits.
TEST_F(PopupsTest, EachLotHasItsOwnQueuesDrawnInLotOrder) {
  for (const LotPopupLists* lists :
       {&town_.lotMoneyPopupQueue, &town_.lotMoneyPopups, &town_.lotWattsPopupQueue, &town_.lotWattsPopups}) {
    EXPECT_EQ(lists->size(), 4u);
    EXPECT_TRUE(lists->contains(1) && lists->contains(4));
  }
  town_.QueueLotPopups(3, 220.0f, 100.0f, 0.0f, 20.0f, 2, 1);
  town_.QueueLotPopups(1, 100.0f, 100.0f, 0.0f, 20.0f, 1, 1);
  {
    LogCapture log;
    town_.QueueLotPopups(99, 0.0f, 0.0f, 0.0f, 0.0f, 1, 1);
    EXPECT_TRUE(log.Contains("no lot 99"));
  }
  EXPECT_EQ(town_.lotMoneyPopups.size(), 4u);
  // Beside the lot by the money icon's width, less 25.
  EXPECT_EQ(town_.lotMoneyPopupQueue[3].front().x, 220.0f - 17.0f - 25.0f);
  EXPECT_EQ(town_.lotWattsPopupQueue[3].front().x, 220.0f + 17.0f - 25.0f);
  EXPECT_EQ(town_.lotWattsPopupQueue[3].front().y, 80.0f);
  // The lots' clock is not primed: nothing leaves before a whole interval.
  town_.UpdatePopups(0.25f);
  EXPECT_TRUE(town_.lotMoneyPopups[3].empty());
  town_.UpdatePopups(0.25f);
  town_.RenderPopups();
  EXPECT_EQ(DrawnNames(), (Names{"icon 3", "icon 4", "icon 3", "icon 4"}));
  EXPECT_EQ(town_.lotMoneyPopups[1].size(), 1u);
  EXPECT_EQ(town_.lotMoneyPopups[3].size(), 1u);
  EXPECT_EQ(town_.lotMoneyPopupQueue[3].size(), 1u);
  // Lot 1's before lot 3's, though lot 3's were queued first.
  town_.lotMoneyPopups[1].front().x = 1.0f;
  town_.lotWattsPopups[1].front().x = 2.0f;
  town_.lotMoneyPopups[3].front().x = 3.0f;
  town_.lotWattsPopups[3].front().x = 4.0f;
  town_.RenderPopups();
  const auto drawn = effects_.TakeDrawn();
  ASSERT_EQ(drawn.size(), 4u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].x, static_cast<float>(i + 1));
  }
}

TEST_F(PopupsTest, AnIntervalOfNothingLetsOneIconOutEveryUpdate) {
  SetInterval(0.0f);
  town_.SpawnIconPopups(kWattsPopup, 0.0f, 0.0f, 3);
  for (std::size_t out = 1; out <= 3; ++out) {
    town_.UpdatePopups(0.0f);
    EXPECT_EQ(town_.wattsPopups.size(), out);
  }
}

// A pop-up goes once its time falls below 0: one that reaches 0 exactly stays
// for one more update; a life of nothing ends at the first update and draws at alpha 0.
TEST_F(PopupsTest, APopupGoesOnceItsTimeFallsBelowNothing) {
  town_.fvars[fNumberPopupTtl] = 0.5f;
  town_.SpawnPopup(kWattsNumberPopup, 0.0f, 0.0f, 0.0f, 5.0f, false);
  town_.UpdatePopups(0.25f);
  town_.UpdatePopups(0.25f);
  ASSERT_EQ(town_.numberPopups.size(), 1u);
  EXPECT_EQ(town_.numberPopups.front().timeToLive, 0.0f);
  town_.RenderPopups();
  EXPECT_EQ(Drawn(), (Names{"y+@-10.5,-6/0", "y5@-5.5,-6/0"}));
  town_.UpdatePopups(0.01f);
  EXPECT_TRUE(town_.numberPopups.empty());

  town_.fvars[fNumberPopupTtl] = 0.0f;
  town_.fvars[fIconPopupTtl] = 0.0f;
  town_.SpawnPopup(kMaterialsNumberPopup, 0.0f, 0.0f, 0.0f, 5.0f, false);
  town_.SpawnIconPopups(kMaterialsPopup, 0.0f, 0.0f, 1);
  town_.fvars[fMaterialsIconEmitElapsed] = 1.0f;
  town_.UpdatePopups(0.0f);
  ASSERT_EQ(town_.materialsPopups.size(), 1u);
  town_.RenderPopups();
  EXPECT_EQ(Drawn(), (Names{"icon 5@0,0/0", "o+@-10.5,-6/0", "o5@-5.5,-6/0"}));
  town_.UpdatePopups(0.01f);
  EXPECT_TRUE(town_.numberPopups.empty());
  EXPECT_TRUE(town_.materialsPopups.empty());
  town_.RenderPopups();
  EXPECT_TRUE(Drawn().empty());
}

// The newest of a list is drawn first, each fading with its time left; an
// icon kind among the numbers is its icon, and a kind without a picture nothing.
TEST_F(PopupsTest, TheNewestIsDrawnFirstAndEachFadesWithItsTime) {
  town_.SpawnPopup(kMoneyNumberPopup, 100.0f, 50.0f, 0.0f, 1.0f, false);
  town_.UpdatePopups(0.5f);
  town_.SpawnPopup(kMaterialsNumberPopup, 100.0f, 50.0f, 0.0f, 2.0f, false);
  town_.SpawnPopup(kMoneyPopup, 300.0f, 50.0f, 0.0f, 0.0f, false);
  town_.SpawnPopup(7, 300.0f, 50.0f, 0.0f, 0.0f, false);
  town_.SpawnPopup(-1, 300.0f, 50.0f, 0.0f, 0.0f, false);
  town_.SpawnIconPopups(kWattsPopup, 10.0f, 20.0f, 2);
  town_.UpdatePopups(0.5f);
  town_.UpdatePopups(0.5f);
  town_.RenderPopups();
  // Of a life of 2 seconds the money figure has 0.5 s left, the later ones 1 s.
  // The watts icons (a life of 10 s) left 0.5 s apart, the newest just now.
  EXPECT_EQ(Drawn(), (Names{"icon 4@10,20/255", "icon 4@10,20/242", "icon 3@300,50/127", "o+@91,44/127",
                            "o2@96,44/127", "g+@91.5,44/63", "g1@96.5,44/63"}));
  // A time left above the life is drawn opaque; a life of nothing, transparent.
  town_.numberPopups.front().timeToLive = 5.0f;
  town_.RenderPopups();
  EXPECT_EQ(Drawn().back(), "g1@96.5,44/255");
  town_.fvars[fNumberPopupTtl] = -1.0f;
  town_.RenderPopups();
  EXPECT_EQ(Drawn().back(), "g1@96.5,44/0");
}

// The town's frame ages the pop-ups and draws them over the scene and the menu button.
TEST_F(PopupsTest, TheTownsFrameAgesAndDrawsThePopups) {
  town_.Update(0.0f);  // the first frame only starts the clock
  town_.SpawnPopup(kMoneyNumberPopup, 100.0f, 50.0f, 10.0f, 1.0f, false);
  town_.Update(0.5f);
  ASSERT_EQ(town_.numberPopups.size(), 1u);
  EXPECT_EQ(town_.numberPopups.front().timeToLive, 1.5f);
  EXPECT_EQ(town_.numberPopups.front().y, 44.0f + 5.0f);
  effects_.TakeDrawn();
  town_.Render();
  const Names drawn = DrawnNames();
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ((Names{drawn.end() - 2, drawn.end()}), (Names{"g+", "g1"}));
  EXPECT_EQ(drawn[drawn.size() - 3], "?");  // the menu button
}

TEST_F(PopupsTest, TheDeviceViewportIsTheRenderersClip) {
  CQuillhaven::SetDeviceViewport(platform::Rect{7, 5, 107, 15});
  CQuillhaven::SetDeviceViewport(std::nullopt);
  ASSERT_EQ(effects_.recorder.clips.size(), 2u);
  ASSERT_TRUE(effects_.recorder.clips[0]);
  EXPECT_EQ(effects_.recorder.clips[0]->left, 7);
  EXPECT_EQ(effects_.recorder.clips[0]->bottom, 15);
  EXPECT_FALSE(effects_.recorder.clips[1]);
}

}  // namespace
