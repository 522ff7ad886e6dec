#include "desk/QuillhavenDesk.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/AppState.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/desk/TownDeskFixture.h"

namespace {

using QuillhavenDeskTest = TownDeskTest;

TEST_F(QuillhavenDeskTest, TheDeskStandsAlongTheScreensEdges) {
  EXPECT_EQ(desk_->ClosedDeskCentre(), 768 - 50);
  EXPECT_TRUE(desk_->HitTest(500, 10));    // the strip
  EXPECT_TRUE(desk_->HitTest(500, 700));   // the closed desk, from 668
  EXPECT_FALSE(desk_->HitTest(500, 660));
  // The structure tab's header stands on the closed desk's top edge, from x 18.
  EXPECT_TRUE(desk_->HitTest(18, 638));
  EXPECT_FALSE(desk_->HitTest(17, 638));
  EXPECT_FALSE(desk_->HitTest(18, 637));
  EXPECT_EQ(desk_->LotObserver(), tab_);
  // The town places the calendar right of "Level 1 Day 22" in its 10-pixel test font.
  EXPECT_FLOAT_EQ(desk_->CalendarX(), 142.0f);
  // An index that names no tab reads no group and takes no change.
  EXPECT_EQ(desk_->GetCurrentGroup(kAllTabs), kNoGroup);
  desk_->ShowGroup(kAllTabs, 29);
  desk_->SelectTab(kAllTabs, false);
  EXPECT_EQ(desk_->GetActiveTabIndex(), -1);
  // The three tabs' headers stand side by side, 100 wide each.
  EXPECT_TRUE(desk_->GetTab(kGreenGuideTab)->HeaderHit(118, 638));
  EXPECT_TRUE(desk_->GetTab(kDistrictTab)->HeaderHit(218, 638));
  EXPECT_FALSE(desk_->GetTab(kDistrictTab)->HeaderHit(217, 638));
}

// The structure tab hears every lot's events before the town does.
TEST_F(QuillhavenDeskTest, TheStructureTabWatchesEveryLotFirst) {
  for (const CLot* lot : town_.lots) {
    ASSERT_EQ(lot->Observers().size(), 2u) << lot->LotId();
    EXPECT_EQ(lot->Observers()[0], tab_) << lot->LotId();
    EXPECT_EQ(lot->Observers()[1], &town_) << lot->LotId();
  }
}

TEST_F(QuillhavenDeskTest, DisabledButtonsShowALockOrACheckMark) {
  Select(kEmptyHome);
  ASSERT_TRUE(Press(kBuildButton));
  // Row 7, 6, 4, 5, 0 from x 815; 6, 4 and 5 are off for a home plot.
  tab_->SetButtonState(kBuildNaturalButton, kOverlayLocked | kOverlayDone);
  tab_->SetButtonState(kBuildCommercialButton, kOverlayDone);
  tab_->SetButtonState(kBuildFacilityButton, kOverlayNoMoney | kOverlayNoMaterials);
  tab_->SetButtonState(kBuildResidentialButton, kOverlayLocked);
  stage_.stage.Renderer().Clear(0xFF000000);
  desk_->Render();
  const platform::Frame frame = stage_.stage.Renderer().ReadPixels();
  const auto iconAt = [&frame](int buttonX, int inset) {
    // Icon 10 wide, button 40 by 30 at row y 672.
    return frame.At(5 + 20 + buttonX - inset + 1, 15 + 672 - inset + 1);
  };
  EXPECT_EQ(iconAt(855, 6), kTestLockedIconColour);  // 6: locked wins over done
  EXPECT_EQ(iconAt(895, 4), kTestCheckmarkColour);   // 4: done
  EXPECT_NE(iconAt(935, 6), kTestLockedIconColour);  // 5: short of both shows nothing here
  EXPECT_NE(iconAt(935, 4), kTestCheckmarkColour);
  EXPECT_NE(iconAt(815, 6), kTestLockedIconColour);  // 7 is enabled: no overlay
}

TEST_F(QuillhavenDeskTest, AHeaderComingUnderTheMouseSoundsOnce) {
  platform::AudioMixer mixer;
  CSoundManager sounds;
  sounds.Init(&mixer);
  const auto tabOvers = [&sounds] {
    int count = 0;
    for (size_t channel = 0; channel < kSoundChannels; ++channel) {
      const SoundChannel& slot = sounds.Channel(channel);
      count += slot.request && slot.request->path == CQuillhavenDesk::kTabOverSound ? 1 : 0;
    }
    return count;
  };
  const auto moveTo = [this](float x, float y) {
    gMouseX = x;
    gMouseY = y;
    desk_->Update(0.1f);
  };
  moveTo(50, 650);
  EXPECT_EQ(desk_->HoveredHeader(), 0);
  EXPECT_EQ(tabOvers(), 1);
  moveTo(60, 650);
  EXPECT_EQ(tabOvers(), 1);
  moveTo(500, 650);
  EXPECT_EQ(desk_->HoveredHeader(), -1);
  moveTo(50, 650);
  EXPECT_EQ(tabOvers(), 2);
  // The open tab's header does not hover.
  desk_->SelectTab(kStructureTab, false);
  moveTo(500, 650);
  moveTo(50, 650);
  EXPECT_EQ(desk_->HoveredHeader(), -1);
  EXPECT_EQ(tabOvers(), 2);
  gMouseX = 400.0f;
  gMouseY = 300.0f;
}

}  // namespace
