#include "engine/script/LongState.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/script/VariableStore.h"
#include "tests/support/StoreDump.h"

namespace {

// A text whose every character tells where it stands, so a piece joined in
// the wrong place or cut short shows.
std::u16string Numbered(std::size_t length) {
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) {
    text += static_cast<char16_t>(u'a' + i % 26);
  }
  return text;
}

std::size_t Pieces(const CVariableStore& store) {
  std::size_t count = 0;
  for (const auto& state : store.GetStates()) {
    count += state.name.starts_with(u"key") ? 1u : 0u;
  }
  return count;
}

TEST(LongState, KeepsAValueOfAnyLengthWhole) {
  struct Case {
    std::size_t length;
    std::size_t states;  // the state of the name and its pieces
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{255, 1}, Case{256, 2}, Case{510, 2}, Case{511, 3},
                       Case{1200, 5}}) {
    CVariableStore store;
    const std::u16string value = Numbered(c.length);
    SetLongState(store, u"key", value);
    std::u16string read = u"junk";
    EXPECT_TRUE(GetLongState(store, u"key", read)) << c.length;
    EXPECT_EQ(read, value) << c.length;
    EXPECT_EQ(Pieces(store), c.states) << c.length;
    // What fits is a plain state, whole for any reader.
    std::u16string first;
    ASSERT_TRUE(store.GetState(u"key", &first));
    EXPECT_EQ(first, value.substr(0, 255)) << c.length;
  }
}

TEST(LongState, AShorterLaterValueKeepsNoOldTail) {
  for (const std::size_t later : {0u, 100u, 255u, 300u, 600u}) {
    CVariableStore store;
    SetLongState(store, u"key", Numbered(1200));
    const std::u16string value(later, u'x');
    SetLongState(store, u"key", value);
    std::u16string read;
    ASSERT_TRUE(GetLongState(store, u"key", read));
    EXPECT_EQ(read, value) << later;
  }
}

TEST(LongState, AbsentNameReadsNothingAndOtherNamesStayApart) {
  CVariableStore store;
  std::u16string read = u"junk";
  EXPECT_FALSE(GetLongState(store, u"key", read));
  EXPECT_EQ(read, u"");

  // Pieces left by a name do not join another that begins the same way.
  SetLongState(store, u"key_a", Numbered(300));
  SetLongState(store, u"key", u"short");
  ASSERT_TRUE(GetLongState(store, u"key", read));
  EXPECT_EQ(read, u"short");
  ASSERT_TRUE(GetLongState(store, u"KEY_A", read));  // names fold case as the store does
  EXPECT_EQ(read, Numbered(300));
}

}  // namespace
