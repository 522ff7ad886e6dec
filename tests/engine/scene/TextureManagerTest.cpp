/*
 * Checks that CTextureManager keeps one block per file name, whatever the case of its A to Z
 * letters, and counts that block's users. Acquire adds a reference and Release takes one away; the
 * entry goes with the last. The tests compare block pointers, entry counts and listed names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/scene/TextureManager.h"

namespace {

TEST(TextureCache, NamesAreTheSameFileWhenTheyDifferOnlyInAToZ) {
  struct Case {
    std::u16string first;
    std::u16string second;
    bool shared;
  };
  const std::vector<Case> cases = {
      {u"scenes\\map\\lot.png", u"SCENES\\Map\\LOT.PNG", true},
      {u"scenes\\lot.png", u"scenes\\lot.png ", false},
      {u"scenes\\\u00E9t\u00E9.png", u"scenes\\\u00C9T\u00C9.png", false},  // only A to Z fold
      {u"scenes\\a.png", u"scenes\\b.png", false},
  };
  for (const Case& c : cases) {
    // A new cache for each case keeps its entry count free of the names before.
    CTextureManager cache;
    const TileBlock* first = cache.Acquire(c.first);
    const TileBlock* second = cache.Acquire(c.second);
    EXPECT_EQ(first == second, c.shared) << ToUtf8(c.second);
    EXPECT_EQ(cache.EntryCount(), c.shared ? 1u : 2u) << ToUtf8(c.second);
  }
}

TEST(TextureCache, EachBlockGoesWithItsLastReferenceAmongManyAndStrangersAreIgnored) {
  CTextureManager cache;
  std::vector<const TileBlock*> blocks;
  for (int i = 0; i < 2000; ++i) {
    blocks.push_back(cache.Acquire(FormatW(u"scenes\\sprite%d.png", i)));
  }
  // The even ones have a second user.
  for (int i = 0; i < 2000; i += 2) {
    EXPECT_EQ(cache.Acquire(FormatW(u"SCENES\\SPRITE%d.PNG", i)), blocks[static_cast<size_t>(i)]);
  }
  // One release per block drops the 1000 odd ones, which had one user, and leaves the even ones
  // with one reference.
  for (const TileBlock* block : blocks) {
    cache.Release(block);
  }
  EXPECT_EQ(cache.EntryCount(), 1000u);
  // This block did not come from the cache, so releasing it must change no count; the same goes
  // for null.
  const TileBlock stranger;
  cache.Release(&stranger);
  cache.Release(nullptr);
  EXPECT_EQ(cache.EntryCount(), 1000u);
  for (int i = 0; i < 2000; i += 2) {
    // Getting the same pointer back proves the block survived. This makes two references, hence
    // the two releases.
    EXPECT_EQ(cache.Acquire(FormatW(u"scenes\\sprite%d.png", i)), blocks[static_cast<size_t>(i)]) << i;
    cache.Release(blocks[static_cast<size_t>(i)]);
    cache.Release(blocks[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(cache.EntryCount(), 0u);
}

TEST(TextureCache, NamesEachFileItHoldsOnceUntilItsLastReferenceGoes) {
  CTextureManager cache;
  const TileBlock* shared = cache.Acquire(u"Scenes\\Lot.png");
  cache.Acquire(u"scenes\\LOT.png");
  const TileBlock* single = cache.Acquire(u"scenes\\sky.png");
  std::vector<std::u16string> names = cache.FileNames();
  // Sorted so that the check does not depend on the cache's order. The names come back in lower
  // case.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"scenes\\lot.png", u"scenes\\sky.png"}));
  cache.Release(single);
  // Two references were taken under two spellings, so the name stays listed until the second
  // release.
  cache.Release(shared);
  EXPECT_EQ(cache.FileNames(), std::vector<std::u16string>{u"scenes\\lot.png"});
  cache.Release(shared);
  EXPECT_TRUE(cache.FileNames().empty());
}

}  // namespace
