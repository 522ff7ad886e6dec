#include "engine/resources/ArchiveDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/RecordIo.h"
#include "engine/resources/WideText.h"

namespace {

struct Stored {
  std::u16string path;
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// Directory records as an archive file holds them.
std::vector<char16_t> Records(const std::vector<Stored>& entries) {
  RecordWriter out;
  for (const Stored& entry : entries) {
    if (entry.path.size() >= kArchivePathUnits) {
      out.WriteBytes(entry.path.data(), kArchivePathUnits * sizeof(char16_t));  // no terminator
    } else {
      out.WriteWChars(entry.path, kArchivePathUnits);
    }
    out.WriteUInt32(entry.offset);
    out.WriteUInt32(entry.size);
  }
  std::vector<char16_t> units(out.Size() / sizeof(char16_t));
  std::memcpy(units.data(), out.Bytes().data(), out.Size());
  return units;
}

ArchiveDirectory DirectoryOf(const std::vector<Stored>& entries, std::uint64_t fileSize = 1 << 20) {
  ArchiveDirectory directory(entries.size(), fileSize);
  directory.Add(Records(entries));
  return directory;
}

std::u16string Letters(std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += static_cast<char16_t>(u'a' + i % 26);
  }
  return text;
}

std::u16string UpperCase(std::u16string text) {
  for (char16_t& unit : text) {
    unit = (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
  }
  return text;
}

TEST(ArchiveDirectory, FindsAPathInAnyCaseOfAToZOnly) {
  std::vector<Stored> stored;
  // Every length across the four-unit words paths are hashed in, up to a
  // record without a terminator, whose last unit ends its path.
  for (const std::size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 254u, 300u}) {
    stored.push_back({Letters(length), 0, 0});
  }
  stored.push_back({u"data\\\u00C4.txt", 0, 0});  // an A with diaeresis is no A to Z letter
  stored.push_back({u"data\\a@b", 0, 0});
  stored.push_back({u"data\\a[b", 0, 0});
  const ArchiveDirectory directory = DirectoryOf(stored);
  ASSERT_EQ(directory.Count(), stored.size());

  struct Case {
    std::u16string request;
    bool found;
  };
  const Case cases[] = {
      {u"A", true},
      {u"abcd", true},
      {u"ABCDEFGHI", true},
      {u"abcdefg", true},
      {u"abcdef", false},  // no entry of six letters
      {u"abcdefghij", false},
      {u"data\\\u00C4.TXT", true},
      {u"data\\\u00E4.txt", false},
      {u"DATA\\A@B", true},
      {u"data\\a`b", false},  // hashed alike, yet another path
      {u"data\\a{b", false},
      {u"data\\A[B", true},
      {u"", false},
      {Letters(254), true},
      {Letters(253) + u"!", false},
      {Letters(255), true},
      {Letters(256), false},
  };
  for (const Case& c : cases) {
    const ArchiveEntry* entry = directory.Find(c.request);
    EXPECT_EQ(entry != nullptr, c.found) << ToUtf8(c.request);
    if (entry != nullptr) {
      EXPECT_TRUE(EqualsNoCase(directory.PathOf(*entry), c.request)) << ToUtf8(c.request);
    }
  }
}

TEST(ArchiveDirectory, ServesTheFirstEntryOfEachPathInALargeDirectory) {
  // Each path twice, the second time in upper case with other bytes, in
  // records spread over several reads as an archive is opened.
  constexpr std::uint32_t kPaths = 4000;
  std::vector<Stored> first;
  std::vector<Stored> second;
  for (std::uint32_t i = 0; i < kPaths; ++i) {
    const std::u16string path = FormatW(u"scenes\\district%d\\lot_%d.png", i % 9, i);
    first.push_back({path, i, 1});
    second.push_back({UpperCase(path), kPaths + i, 2});
  }
  ArchiveDirectory directory(2 * kPaths, std::uint64_t{1} << 20);
  for (const auto* half : {&first, &second}) {
    const std::vector<char16_t> records = Records(*half);
    for (std::size_t at = 0; at < records.size(); at += 128 * kRecordUnits) {
      directory.Add(std::span(records).subspan(at, std::min(records.size() - at, 128 * kRecordUnits)));
    }
  }
  ASSERT_EQ(directory.Count(), 2 * kPaths);
  for (std::uint32_t i = 0; i < kPaths; ++i) {
    const ArchiveEntry* entry = directory.Find(second[i].path);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->offset, i);
    EXPECT_EQ(directory.PathOf(*entry), first[i].path);
  }
  // Every entry stays listed, in file order.
  EXPECT_EQ(directory.PathOf(directory.Entry(kPaths + 7)), second[7].path);
  EXPECT_EQ(directory.Entry(kPaths + 7).offset, kPaths + 7);
  EXPECT_EQ(directory.Find(u"scenes\\district0\\lot_4000.png"), nullptr);
}

TEST(ArchiveDirectory, EntriesPastTheFileAreKeptButNotIntact) {
  const ArchiveDirectory directory =
      DirectoryOf({{u"a", 90, 10}, {u"b", 90, 11}, {u"c", 0xFFFFFFF0u, 0x20}}, 100);
  EXPECT_TRUE(directory.Find(u"a")->intact);
  EXPECT_FALSE(directory.Find(u"b")->intact);
  EXPECT_FALSE(directory.Find(u"c")->intact);  // offset and size do not wrap
  EXPECT_EQ(ArchiveDirectory().Find(u"a"), nullptr);
}

}  // namespace
