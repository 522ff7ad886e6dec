/*
 * Checks saving, loading, renaming and deleting of slots against files built byte by byte, so the
 * format is pinned apart from the code that reads and writes it. SlotFile chains records into a
 * byte buffer, and the fixture writes that buffer into a temporary data folder. Tests then compare
 * the store, the player name and the files on disk. The player name is a global that travels with
 * the store in each slot, so tests set it before a save and look at it again after a load.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/script/VariableStore.h"
#include "tests/support/GameFiles.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Slot file bytes written out by hand, as the format lays them down.
class SlotFile {
 public:
  // Record tags stand reversed in the file: 'NAME' is stored as "EMAN".
  SlotFile& Word(std::string_view bytes) {
    // The bytes go in as given, so callers pass a record tag already reversed.
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  SlotFile& U16(std::uint16_t value) {
    // Low byte first: 300 is 0x012C and becomes 2C 01.
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  // count units: the text, then zeros; a text of count units has no terminator.
  SlotFile& Units(std::u16string_view text, size_t count) {
    // A text longer than count is cut, so a field keeps its fixed size whatever is passed.
    for (size_t i = 0; i < count; ++i) {
      U16(i < text.size() ? text[i] : 0);
    }
    return *this;
  }
  // Always 68 bytes: four for the tag and 32 units of two bytes.
  SlotFile& Name(std::u16string_view name) { return Word("EMAN").Units(name, 32); }
  SlotFile& Tags(std::vector<std::pair<std::u16string, std::uint16_t>> tags) {
    // The count comes from the list itself, so a count that disagrees with its entries is made
    // with Cut. One entry takes 64 * 2 + 2 = 130 bytes.
    Word("SGAT").U16(static_cast<std::uint16_t>(tags.size()));
    for (const auto& [name, value] : tags) {
      Units(name, 64).U16(value);
    }
    return *this;
  }
  SlotFile& States(std::vector<std::pair<std::u16string, std::u16string>> states) {
    Word("TATS").U16(static_cast<std::uint16_t>(states.size()));
    for (const auto& [name, value] : states) {
      // One state takes 64 * 2 + 256 * 2 = 640 bytes.
      Units(name, 64).Units(value, 256);
    }
    return *this;
  }
  // Takes bytes off the end. The number must not exceed what has been built, since the unsigned
  // subtraction would wrap.
  SlotFile& Cut(size_t bytes) {
    bytes_.resize(bytes_.size() - bytes);
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Every test gets its own data folder through XDG_DATA_HOME.
class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string at once, because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* previous = std::getenv("XDG_DATA_HOME")) {
      previousDataHome_ = previous;
    }
    ASSERT_EQ(setenv("XDG_DATA_HOME", data_.Path().c_str(), 1), 0);
    // A known name, so a test can tell whether a load or a name query touched it.
    gPlayerName = u"Mayor";
  }
  void TearDown() override {
    // A variable that was unset before is unset again, not left as an empty text.
    if (previousDataHome_) {
      setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    gPlayerName.clear();
  }

  // Builds the path without creating the folder; WriteSlot or a save does that.
  fs::path Folder() const { return data_.Path() / "Quorvale Files"; }
  void WriteSlot(const fs::path& folder, int slot, const SlotFile& file) const {
    fs::create_directories(folder);
    // Opening truncates an existing file, so loops can rewrite one slot without leftovers. The
    // stream closes on return, before a load reads the file.
    std::ofstream out(folder / SlotFileName(slot), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.Bytes().data()), static_cast<std::streamsize>(file.Bytes().size()));
  }
  // Lists whatever lies directly in the folder, so a leftover temporary file would show up in the
  // comparison.
  std::set<std::string> FilesIn(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  static std::u16string SlotName(std::int16_t slot) {
    // The starting text shows that the call overwrites its result even when the slot has no name.
    std::u16string name = u"junk";
    EXPECT_TRUE(GetSaveSlotPlayerName(slot, name));
    return name;
  }

  TempDir data_;
  CVariableStore store_;
  std::optional<std::string> previousDataHome_;
};

TEST_F(SaveSlots, WritesTheExactBytesAndReadsThemBack) {
  gPlayerName = u"Ada";
  store_.SetTag(u"alpha", 1);
  store_.SetTag(u"Beta", kAbsentTag);
  store_.SetTag(u"gamma", 300);
  store_.SetState(u"a", u"first");
  store_.SetState(u"b", u"1:2:-1");
  // Setting a state again moves it to the end, so the file below holds "b" before "a".
  store_.SetState(u"a", u"second");
  ASSERT_TRUE(store_.SaveSlot(1));

  const SlotFile expected = SlotFile()
                                .Name(u"Ada")
                                .Tags({{u"alpha", 1}, {u"Beta", 0xFFFF}, {u"gamma", 300}})
                                .States({{u"b", u"1:2:-1"}, {u"a", u"second"}});
  const std::vector<std::uint8_t> written = ReadFileBytes(Folder() / "slot1.qvf");
  // The parts are name, tag header, three tags, state header and two states: 68 + 6 + 390 + 6 +
  // 1280 = 1750 bytes.
  EXPECT_EQ(written.size(), 4u + 64 + 4 + 2 + 3 * 130 + 4 + 2 + 2 * 640);
  EXPECT_EQ(written, expected.Bytes());

  // Store and name are both changed, so the values checked below can come from nowhere but the
  // file.
  store_.Clear();
  gPlayerName = u"Somebody else";
  ASSERT_TRUE(store_.LoadSlot(1));
  EXPECT_EQ(gPlayerName, u"Ada");
  EXPECT_EQ(DumpTags(store_), "alpha=1,Beta=65535,gamma=300");
  EXPECT_EQ(DumpStates(store_), "b=1:2:-1,a=second");
  // The dump shows that the tag is stored, but its value equals the one returned for a missing
  // tag, so GetTag cannot tell the two apart.
  EXPECT_EQ(store_.GetTag(u"beta"), kAbsentTag);
}

TEST_F(SaveSlots, LoadingReplacesTheWholeStore) {
  store_.SetTag(u"old", 1);
  store_.SetState(u"old", u"x");
  // Records with a count of zero still empty the store.
  WriteSlot(Folder(), 1, SlotFile().Name(u"Bo").Tags({}).States({}));
  ASSERT_TRUE(store_.LoadSlot(1));
  EXPECT_EQ(gPlayerName, u"Bo");
  EXPECT_EQ(store_.GetTags().Size(), 0u);
  EXPECT_EQ(store_.GetStates().Size(), 0u);

  // Without a name record the current name stays.
  WriteSlot(Folder(), 2, SlotFile().Tags({{u"t", 4}}));
  ASSERT_TRUE(store_.LoadSlot(2));
  EXPECT_EQ(gPlayerName, u"Bo");
  EXPECT_EQ(DumpTags(store_), "t=4");
}

// Found by the slot fuzz target (its smallest case is an empty file): a file
// without a name loads and keeps the current name; with none current, its
// save once wrote an empty 'NAME' record, which no load takes, so one save
// lost the profile.
TEST_F(SaveSlots, WithoutAPlayerNameTheSavedFileLoadsAgain) {
  const struct {
    const char* what;
    SlotFile read;
    SlotFile written;
  } cases[] = {
      {"empty file", SlotFile(), SlotFile().Tags({}).States({})},
      {"no name record", SlotFile().States({{u"s", u"v"}}).Tags({{u"t", 4}}),
       SlotFile().Tags({{u"t", 4}}).States({{u"s", u"v"}})},
  };
  for (const auto& c : cases) {
    gPlayerName.clear();
    WriteSlot(Folder(), 1, c.read);
    ASSERT_TRUE(store_.LoadSlot(1)) << c.what;
    const std::string tags = DumpTags(store_);
    const std::string states = DumpStates(store_);
    ASSERT_TRUE(store_.SaveSlot(1)) << c.what;
    // Tags are written before states whatever order the file had, and the name record is left out
    // while the name is empty.
    EXPECT_EQ(ReadFileBytes(Folder() / "slot1.qvf"), c.written.Bytes()) << c.what;
    // Without this the second load could pass on values left from the first.
    store_.Clear();
    ASSERT_TRUE(store_.LoadSlot(1)) << c.what;
    EXPECT_EQ(DumpTags(store_), tags) << c.what;
    EXPECT_EQ(DumpStates(store_), states) << c.what;
    EXPECT_TRUE(gPlayerName.empty()) << c.what;
    // Named later, the profile keeps the name it is given.
    gPlayerName = u"Late";
    ASSERT_TRUE(store_.SaveSlot(1)) << c.what;
    gPlayerName.clear();
    ASSERT_TRUE(store_.LoadSlot(1)) << c.what;
    EXPECT_EQ(gPlayerName, u"Late") << c.what;
  }
}

TEST_F(SaveSlots, LaterRecordsWin) {
  WriteSlot(Folder(), 1,
            SlotFile()
                .States({{u"a", u"1"}, {u"b", u"2"}})
                .Tags({{u"t", 1}})
                .Name(u"First")
                .Tags({{u"T", 2}, {u"u", 3}})
                .States({{u"A", u"3"}})
                .Name(u"Second"));
  ASSERT_TRUE(store_.LoadSlot(1));
  EXPECT_EQ(gPlayerName, u"Second");
  // Names match without regard to case. A repeated tag keeps its place and first spelling and
  // takes the new value, while a repeated state moves to the end under its new spelling.
  EXPECT_EQ(DumpTags(store_), "t=2,u=3");
  EXPECT_EQ(DumpStates(store_), "b=2,A=3");
}

TEST_F(SaveSlots, DamagedFilesChangeNothing) {
  // Each damaged file begins with good records, which must not leak in either.
  const SlotFile good = SlotFile().Name(u"Intruder").Tags({{u"new", 1}}).States({{u"new", u"n"}});
  // Most of the damage is made by Cut: two tags of 130 bytes with Cut(130) leave a count of 2 and
  // a single entry.
  const struct {
    const char* what;
    // Held by value: the chain is copied out of its temporary, and SlotFile(good) leaves good
    // itself unchanged.
    SlotFile file;
  } cases[] = {
      {"unknown record", SlotFile(good).Word("XXXX")},
      {"empty name", SlotFile().Name(u"").Tags({{u"new", 1}})},
      {"unterminated name", SlotFile(good).Name(std::u16string(32, u'n'))},
      {"unterminated tag name", SlotFile(good).Tags({{std::u16string(64, u't'), 1}})},
      {"unterminated state name", SlotFile(good).States({{std::u16string(64, u's'), u"v"}})},
      {"unterminated state value", SlotFile(good).States({{u"s", std::u16string(256, u'v')}})},
      {"tag count past the end", SlotFile(good).Tags({{u"x", 1}, {u"y", 2}}).Cut(130)},
      {"cut inside a tag", SlotFile(good).Tags({{u"x", 1}}).Cut(1)},
      {"cut inside a state", SlotFile(good).States({{u"s", u"v"}}).Cut(300)},
      {"cut inside a count", SlotFile(good).Word("SGAT").U16(1).Cut(1)},
      {"cut inside a name", SlotFile(good).Name(u"Late").Cut(10)},
      {"cut inside a record tag", SlotFile(good).Word("SG")},
  };
  // Set once before the loop, since each failed load has to leave these entries for the next case.
  store_.SetTag(u"keep", 5);
  store_.SetState(u"keep", u"yes");
  for (const auto& c : cases) {
    WriteSlot(Folder(), 1, c.file);
    EXPECT_FALSE(store_.LoadSlot(1)) << c.what;
    EXPECT_EQ(gPlayerName, u"Mayor") << c.what;
    EXPECT_EQ(DumpTags(store_), "keep=5") << c.what;
    EXPECT_EQ(DumpStates(store_), "keep=yes") << c.what;
  }
  EXPECT_FALSE(store_.LoadSlot(4)) << "missing file";
  EXPECT_EQ(DumpTags(store_), "keep=5");
  EXPECT_EQ(gPlayerName, u"Mayor");
}

TEST_F(SaveSlots, AnySlotNumberMakesItsOwnFile) {
  for (const std::int16_t slot : {std::int16_t{0}, std::int16_t{-3}, std::int16_t{5}}) {
    store_.SetTag(u"slot", static_cast<std::uint16_t>(slot));
    ASSERT_TRUE(store_.SaveSlot(slot));
  }
  EXPECT_EQ(FilesIn(Folder()), (std::set<std::string>{"slot0.qvf", "slot-3.qvf", "slot5.qvf"}));
  // The store last held 5, so reading 0 shows that the slots did not overwrite each other.
  ASSERT_TRUE(store_.LoadSlot(0));
  EXPECT_EQ(store_.GetTag(u"slot"), 0);
}

TEST_F(SaveSlots, UseTheGameFolderUnderTheDataFolder) {
  ASSERT_TRUE(store_.SaveSlot(2));
  EXPECT_TRUE(fs::is_regular_file(Folder() / "slot2.qvf"));
  EXPECT_FALSE(fs::exists(data_.Path() / "slot2.qvf"));
  // The mask leaves the permission bits alone to compare: the owner has all of them, group and
  // others none.
  EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(SlotName(2), u"Mayor");

  // A file left in the data folder itself (saved when the game folder could
  // not be made) is still found.
  WriteSlot(data_.Path(), 3, SlotFile().Name(u"Older"));
  ASSERT_TRUE(store_.LoadSlot(3));
  EXPECT_EQ(gPlayerName, u"Older");
}

TEST_F(SaveSlots, UseTheDataFolderWhenTheGameFolderIsBlocked) {
  // A plain file with the folder's name keeps the folder from being made, so the save goes to the
  // data folder.
  data_.Write("Quorvale Files", "a plain file in the way");
  store_.SetState(u"s", u"v");
  ASSERT_TRUE(store_.SaveSlot(2));
  EXPECT_TRUE(fs::is_regular_file(data_.Path() / "slot2.qvf"));

  store_.Clear();
  gPlayerName = u"Other";
  ASSERT_TRUE(store_.LoadSlot(2));
  EXPECT_EQ(DumpStates(store_), "s=v");
  // Reading the name, renaming and deleting look in the data folder as well, just as loading does.
  EXPECT_EQ(SlotName(2), u"Mayor");

  ASSERT_TRUE(RenameSaveSlot(2, 3));
  EXPECT_TRUE(fs::is_regular_file(data_.Path() / "slot3.qvf"));
  EXPECT_FALSE(fs::exists(data_.Path() / "slot2.qvf"));

  DeleteSaveSlot(3);
  EXPECT_FALSE(fs::exists(data_.Path() / "slot3.qvf"));
  EXPECT_EQ(ReadFileBytes(Folder()).size(), 23u);  // the blocking file is left alone
}

TEST_F(SaveSlots, ReadsThePlayerNameAlone) {
  std::u16string name = u"junk";
  // A missing file gives false and an empty name; a file without a name record, as slot 3 below,
  // gives true and an empty name.
  EXPECT_FALSE(GetSaveSlotPlayerName(1, name));
  EXPECT_EQ(name, u"");

  // The name record is found wherever it stands on a four-byte step.
  WriteSlot(Folder(), 1, SlotFile().Word("TATS").U16(0).U16(0).Name(u"Late"));
  EXPECT_EQ(SlotName(1), u"Late");

  // LoadSlot refuses a file with such a name, but the query for the name alone cuts it to 31
  // units.
  WriteSlot(Folder(), 2, SlotFile().Name(std::u16string(32, u'n')));
  EXPECT_EQ(SlotName(2), std::u16string(31, u'n'));  // ended within its 32 units

  WriteSlot(Folder(), 3, SlotFile().Tags({}).States({}));
  EXPECT_EQ(SlotName(3), u"");

  WriteSlot(Folder(), 4, SlotFile().Name(u"Cut short").Cut(20));
  EXPECT_EQ(SlotName(4), u"");  // nothing of a name record that the file cuts

  store_.SetTag(u"t", 1);
  EXPECT_EQ(DumpTags(store_), "t=1");
  EXPECT_EQ(gPlayerName, u"Mayor");  // neither the store nor the name is touched
}

TEST_F(SaveSlots, RenameNeverReplacesAnotherSlot) {
  gPlayerName = u"Ann";
  ASSERT_TRUE(store_.SaveSlot(1));
  gPlayerName = u"Ben";
  ASSERT_TRUE(store_.SaveSlot(2));

  // Both slots must come through a refused rename with their own names.
  EXPECT_FALSE(RenameSaveSlot(1, 2));
  EXPECT_EQ(SlotName(1), u"Ann");
  EXPECT_EQ(SlotName(2), u"Ben");
  // Renaming a slot to itself is refused too, and so is renaming slot 4, which has no file.
  EXPECT_FALSE(RenameSaveSlot(1, 1));
  EXPECT_FALSE(RenameSaveSlot(4, 5));

  ASSERT_TRUE(RenameSaveSlot(1, 3));
  EXPECT_EQ(SlotName(3), u"Ann");
  EXPECT_FALSE(fs::exists(Folder() / "slot1.qvf"));

  DeleteSaveSlot(3);
  DeleteSaveSlot(3);  // already gone: nothing happens
  EXPECT_EQ(FilesIn(Folder()), std::set<std::string>{"slot2.qvf"});
}

TEST_F(SaveSlots, AFolderInASlotFilesPlaceIsNoSlot) {
  // The path exists but is no regular file. Loading, reading the name and saving all have to fail,
  // and the folder must stay.
  fs::create_directories(Folder() / "slot2.qvf");
  store_.SetTag(u"keep", 5);
  EXPECT_FALSE(store_.LoadSlot(2));
  EXPECT_EQ(DumpTags(store_), "keep=5");
  EXPECT_EQ(gPlayerName, u"Mayor");
  std::u16string name = u"junk";
  EXPECT_FALSE(GetSaveSlotPlayerName(2, name));
  EXPECT_EQ(name, u"");
  EXPECT_FALSE(store_.SaveSlot(2));
  EXPECT_TRUE(fs::is_directory(Folder() / "slot2.qvf"));
}

// Lowers the largest file this process may write, so that a write fails even
// where folder permissions do not bind (as for root).
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so the object should live no longer than the write it
  // is meant to stop.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of ending the process
    rlimit lowered = previous_;
    // The hard limit stays as it was, which lets the destructor raise the soft one again without
    // privileges.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handling, so no write can meet the low limit while the
    // signal would end the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousSignal_);
  }
  // A copy would restore the limit and the signal handling a second time, perhaps in the middle of
  // another limit's life.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

TEST_F(SaveSlots, AFailedSaveKeepsTheOldFile) {
  gPlayerName = u"Old";
  store_.SetTag(u"old", 1);
  ASSERT_TRUE(store_.SaveSlot(1));

  store_.SetTag(u"new", 2);
  gPlayerName = u"New";
  // Without write permission no new file can be created in the folder, unless the process is
  // exempt, as root is.
  fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
  // Opening a probe file finds out which case holds. Where it succeeds, the probe has to go again,
  // or the file list below would include it.
  const bool folderBinds = !std::ofstream(Folder() / "probe").is_open();
  fs::remove(Folder() / "probe");
  {
    // Where the read-only folder does not stop the write, a size limit cuts
    // the temporary file short instead.
    std::optional<FileSizeLimit> limit;
    if (!folderBinds) {
      // The new file would need 68 + 6 + 2 * 130 + 6 = 340 bytes, so the write breaks off partway.
      limit.emplace(100);
    }
    EXPECT_FALSE(store_.SaveSlot(1));
  }
  // The folder has to be writable again before anything in it can be removed.
  fs::permissions(Folder(), fs::perms::owner_all);
  EXPECT_EQ(FilesIn(Folder()), std::set<std::string>{"slot1.qvf"});  // no temporary file left

  ASSERT_TRUE(store_.LoadSlot(1));
  EXPECT_EQ(gPlayerName, u"Old");
  EXPECT_EQ(DumpTags(store_), "old=1");
}

TEST_F(SaveSlots, CountsThatDoNotFitFailTheSave) {
  // Makes exactly 65,535 tags, the largest number the two-byte count can hold.
  for (int i = 0; i < 0xFFFF; ++i) {
    store_.SetTag(u"t" + FromUtf8(std::to_string(i)), 1);
  }
  ASSERT_TRUE(store_.SaveSlot(1));  // 65,535 still fit
  const std::vector<std::uint8_t> saved = ReadFileBytes(Folder() / "slot1.qvf");

  // With 65,536 tags a two-byte count would wrap to 0, so the save must fail and leave the earlier
  // file as it was.
  store_.SetTag(u"one more", 1);
  EXPECT_FALSE(store_.SaveSlot(1));
  EXPECT_EQ(ReadFileBytes(Folder() / "slot1.qvf"), saved);

  CVariableStore reloaded;
  ASSERT_TRUE(reloaded.LoadSlot(1));
  EXPECT_EQ(reloaded.GetTags().Size(), 0xFFFFu);

  store_.Clear();
  // The bound is inclusive here, giving 65,536 states, one more than their count can hold.
  for (int i = 0; i <= 0xFFFF; ++i) {
    store_.SetState(u"s" + FromUtf8(std::to_string(i)), u"");
  }
  EXPECT_FALSE(store_.SaveSlot(1));
  // The slot still holds the tags saved at the start, untouched by either failed save.
  EXPECT_EQ(ReadFileBytes(Folder() / "slot1.qvf"), saved);
}

}  // namespace
