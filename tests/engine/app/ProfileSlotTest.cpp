#include "engine/app/ProfileSlot.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/script/VariableStore.h"
#include "tests/engine/app/ShellFixture.h"

namespace {

class ProfileSlotTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gWindowTitle = u"Quill Test";
    gPlayerName = u"Ann";
    store_.SetTag(u"progress", 1);
    gSettings.slot = 1;
    ASSERT_TRUE(SaveProfileSlot());
    dir_.Write("share/Quorvale Files/slot2.qvf", "damaged");
  }

  CVariableStore store_;
};

// The store is not read back from the file: what the player did since the
// last save stays, and so does the mark of the previous profile's own load.
TEST_F(ProfileSlotTest, AFailedSwitchLeavesThePreviousProfileAsItWas) {
  for (const bool previousLoadFailed : {false, true}) {
    store_.SetTag(u"progress", 2);
    gSlotLoadFailed = previousLoadFailed;
    EXPECT_FALSE(SwitchProfile(2));
    EXPECT_EQ(gSettings.slot, 1);
    EXPECT_EQ(gPlayerName, u"Ann");
    EXPECT_EQ(store_.GetTag(u"progress"), 2);
    EXPECT_EQ(gSlotLoadFailed, previousLoadFailed);
    EXPECT_NE(ReadText(SettingsFile()).find("Slot=1"), std::string::npos);
    EXPECT_EQ(ReadText(SlotFile(2)), "damaged");
  }
  store_.SetTag(u"progress", 5);
  EXPECT_TRUE(SwitchProfile(1));
  EXPECT_EQ(store_.GetTag(u"progress"), 1);
  EXPECT_FALSE(gSlotLoadFailed);
}

}  // namespace
