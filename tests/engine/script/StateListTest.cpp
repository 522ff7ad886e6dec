#include "engine/script/StateList.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(StateList, WritesItemsThenTheClosingMark) {
  StateListWriter flags;
  flags.Bool(false);
  flags.Bool(true);
  flags.Bool(false);
  EXPECT_EQ(flags.Finish(), u"1:2:1:-1");

  StateListWriter mixed;
  mixed.Int(-7);
  mixed.Real(1.5f);
  mixed.Real(-0.25f);
  mixed.IntOrNone(-1);
  mixed.IntOrNone(4);
  mixed.Int(0);
  EXPECT_EQ(mixed.Finish(), u"-7:1.500000:-0.250000:1:6:0:-1");
  EXPECT_EQ(mixed.Finish(), u"-1");  // a new, empty list

  EXPECT_EQ(StateListWriter().Finish(), u"-1");

  StateListWriter ids;
  ids.IdSet({3, -1});
  ids.IdSet({});
  EXPECT_EQ(ids.Finish(), u"4:1:5:2:-1");  // the count first, in the same form as the ids
}

TEST(StateList, ReadsBackWhatWasWritten) {
  StateListWriter writer;
  writer.Int(42);
  writer.IntOrNone(-1);
  writer.Real(0.1f);
  writer.Bool(true);
  writer.Bool(false);
  writer.Int(std::numeric_limits<std::int32_t>::min());
  StateListReader reader(writer.Finish());  // the reader keeps its own copy
  EXPECT_EQ(reader.Int(), 42);
  EXPECT_EQ(reader.IntOrNone(), -1);
  EXPECT_FLOAT_EQ(reader.Real(), 0.1f);
  EXPECT_TRUE(reader.Bool());
  EXPECT_FALSE(reader.Bool());
  EXPECT_EQ(reader.Int(), std::numeric_limits<std::int32_t>::min());
  EXPECT_TRUE(reader.Ok());
}

TEST(StateList, ShortListGivesFallbacksNotTheClosingMark) {
  StateListReader reader(u"5:-1");
  EXPECT_EQ(reader.Int(), 5);
  EXPECT_TRUE(reader.Ok());
  EXPECT_EQ(reader.Int(), 0);
  EXPECT_FALSE(reader.Ok());
  EXPECT_EQ(reader.Int(9), 9);
  EXPECT_EQ(reader.IntOrNone(), -1);
  EXPECT_FALSE(reader.Bool());
  EXPECT_TRUE(reader.Bool(true));
  EXPECT_FLOAT_EQ(reader.Real(2.5f), 2.5f);
  EXPECT_FALSE(reader.Ok());

  for (std::u16string_view empty : {u"", u"-1", u":", u"::-1"}) {
    StateListReader none(empty);
    EXPECT_EQ(none.IntOrNone(7), 7);
    EXPECT_FALSE(none.Ok());
  }
}

TEST(StateList, MinusOneItemsAndUnclosedLists) {
  // "-1:" is an item (a level script command without buttons writes one); only
  // a last "-1" without a colon closes the list.
  StateListReader items(u"3:-1:4:-1");
  EXPECT_EQ(items.Int(), 3);
  EXPECT_EQ(items.Int(), -1);
  EXPECT_EQ(items.Int(), 4);
  EXPECT_TRUE(items.Ok());
  items.Int();
  EXPECT_FALSE(items.Ok());

  StateListReader unclosed(u"3:4:1.500000:-2.000000");
  EXPECT_EQ(unclosed.IntOrNone(), 1);
  EXPECT_EQ(unclosed.IntOrNone(), 2);
  EXPECT_FLOAT_EQ(unclosed.Real(), 1.5f);
  EXPECT_FLOAT_EQ(unclosed.Real(), -2.0f);
  EXPECT_TRUE(unclosed.Ok());

  StateListReader lastItem(u"8:-1:");
  EXPECT_EQ(lastItem.Int(), 8);
  EXPECT_EQ(lastItem.Int(), -1);
  EXPECT_TRUE(lastItem.Ok());

  // Empty items vanish, as the tokenizer collapses runs of colons.
  StateListReader collapsed(u"1::2:-1");
  EXPECT_EQ(collapsed.Int(), 1);
  EXPECT_EQ(collapsed.Int(), 2);
  EXPECT_TRUE(collapsed.Ok());
}

TEST(StateList, ItemsReadAsTheCLibraryReadsThem) {
  const struct {
    std::u16string_view item;
    std::int32_t integer;
    bool boolean;
  } cases[] = {
      {u"2", 2, true},
      {u" 2", 2, true},
      {u"+2", 2, true},
      {u"12x", 12, false},
      {u"abc", 0, false},
      {u"1", 1, false},
      {u"3", 3, false},
      {u"4", 4, false},
      {u"99999999999", std::numeric_limits<std::int32_t>::max(), false},
      {u"-99999999999", std::numeric_limits<std::int32_t>::min(), false},
  };
  for (const auto& c : cases) {
    StateListReader reader(std::u16string(c.item) + u":" + std::u16string(c.item) + u":-1");
    EXPECT_EQ(reader.Int(), c.integer) << ToUtf8(c.item);
    EXPECT_EQ(reader.Bool(), c.boolean) << ToUtf8(c.item);
    EXPECT_TRUE(reader.Ok());
  }

  StateListReader extremes(u"-2147483648:1.5e2:3,5:-1");
  EXPECT_EQ(extremes.IntOrNone(), std::numeric_limits<std::int32_t>::min());
  EXPECT_FLOAT_EQ(extremes.Real(), 150.0f);
  EXPECT_FLOAT_EQ(extremes.Real(), 3.0f);
}

// A damaged save's "inf" or "nan" would poison every sum it enters; a number
// too large for a float is its largest value, which stays finite.
TEST(StateList, RealsThatAreNotFiniteReadZero) {
  StateListReader reader(u"inf:-inf:nan:1e999:1e300:2.5:-1");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(reader.Real(7.0f), 0.0f) << i;
  }
  EXPECT_EQ(reader.Real(), std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(reader.Real(), 2.5f);
  EXPECT_TRUE(reader.Ok());
}

}  // namespace
