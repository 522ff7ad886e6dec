/*
 * Pins down how the variable store keeps its two lists, numeric tags and text states: names that
 * match without case, the order entries take when they are set again, the answers for absent
 * names, and the length limits. Each test builds its own store on the stack, and gVariableStore
 * points to it only while it lives. Order and spelling are checked through text dumps of the
 * lists, and cuts through captured log lines.
 */
#include "engine/script/VariableStore.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/StoreDump.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(VariableStore, IsTheSingletonWhileItLives) {
  {
    CVariableStore store;
    EXPECT_EQ(gVariableStore, &store);
  }
  EXPECT_EQ(gVariableStore, nullptr);
}

TEST(VariableStore, TagsChangeInPlace) {
  CVariableStore store;
  store.SetTag(u"alpha", 1);
  store.SetTag(u"beta", 2);
  // Matches "alpha" without case and changes it where it stands; the first spelling stays.
  store.SetTag(u"ALPHA", 3);
  EXPECT_EQ(DumpTags(store), "alpha=3,beta=2");
  EXPECT_EQ(store.GetTag(u"Alpha"), 3);

  EXPECT_EQ(store.GetTag(u"missing"), kAbsentTag);
  // A tag that holds kAbsentTag reads just like one never set; only the list itself tells them
  // apart.
  store.SetTag(u"none", kAbsentTag);
  EXPECT_EQ(store.GetTag(u"none"), kAbsentTag);
  EXPECT_EQ(DumpTags(store), "alpha=3,beta=2,none=65535");  // still kept, and saved

  store.RemoveTag(u"BETA");
  store.RemoveTag(u"missing");
  EXPECT_EQ(DumpTags(store), "alpha=3,none=65535");
}

TEST(VariableStore, StatesMoveToTheEndWhenSet) {
  CVariableStore store;
  store.SetState(u"a", u"1");
  store.SetState(u"b", u"2");
  // Unlike a tag, a state set again takes the new spelling and goes last: a, b becomes b, A.
  store.SetState(u"A", u"3");
  EXPECT_EQ(DumpStates(store), "b=2,A=3");

  std::u16string value = u"junk";
  EXPECT_TRUE(store.GetState(u"a", &value));
  EXPECT_EQ(value, u"3");
  EXPECT_TRUE(store.GetState(u"b", nullptr));
  EXPECT_TRUE(store.HasState(u"B"));

  EXPECT_FALSE(store.GetState(u"c", &value));
  // A failed read empties the output, so the "3" from the read before does not linger.
  EXPECT_EQ(value, u"");
  EXPECT_FALSE(store.HasState(u"c"));

  store.RemoveState(u"a");
  EXPECT_EQ(DumpStates(store), "b=2");

  // A state set from its own stored value and name.
  const auto& stored = *store.GetStates().begin();
  // The name refers into the entry being replaced, so the store must not drop that entry before it
  // is done with the name.
  store.SetState(stored.name, stored.value + u"!");
  EXPECT_EQ(DumpStates(store), "b=2!");

  store.SetTag(u"t", 1);
  store.Clear();
  EXPECT_EQ(store.GetTags().Size(), 0u);
  EXPECT_EQ(store.GetStates().Size(), 0u);
}

TEST(VariableStore, NamesFoldOnlyAToZ) {
  CVariableStore store;
  store.SetTag(u"\u00C9T\u00C9", 1);
  EXPECT_EQ(store.GetTag(u"\u00C9t\u00C9"), 1);
  EXPECT_EQ(store.GetTag(u"\u00E9t\u00E9"), kAbsentTag);
  store.SetState(u"[", u"x");
  // "[" and "{" lie 0x20 apart, just as "A" and "a" do, so a fold that merely flips that bit would
  // wrongly match them.
  EXPECT_FALSE(store.HasState(u"{"));
}

TEST(VariableStore, LongNamesAndValuesAreCutWithALogLine) {
  CVariableStore store;
  const std::u16string longName(70, u'n');
  const std::u16string cutName(63, u'n');
  LogCapture log;
  store.SetTag(longName, 5);
  EXPECT_TRUE(log.Contains("cut to 63"));
  EXPECT_EQ(store.GetTags().begin()->name, cutName);
  // The same long name finds what it set.
  EXPECT_EQ(store.GetTag(longName), 5);
  EXPECT_EQ(store.GetTag(cutName), 5);

  store.SetState(longName, std::u16string(300, u'v'));
  EXPECT_TRUE(log.Contains("cut to 255"));
  std::u16string value;
  EXPECT_TRUE(store.GetState(cutName, &value));
  EXPECT_EQ(value, std::u16string(255, u'v'));
  // Removal cuts the name to 63 characters too; otherwise the long name would miss its own entry.
  store.RemoveState(longName);
  EXPECT_FALSE(store.HasState(cutName));

  const size_t linesBefore = log.Lines().size();
  store.SetTag(cutName, 6);
  store.SetState(u"s", std::u16string(255, u'v'));
  EXPECT_EQ(log.Lines().size(), linesBefore);  // within the limits: no line
}

}  // namespace
