/*
 * Tests player profiles through the popup boxes: key codes and clicks go to the popup manager,
 * which hands them to the current box, and the checks then read back the slot files, the settings
 * file and the globals. The current player is spread over gSettings.slot, gPlayerName and the
 * stage's store, so most tests compare these together. A stage frame separates the actions because
 * a box that is still fading in ignores Enter, and a closing one goes only once it has faded out.
 * One fixture prepares slot files and follows whole profile changes, the other looks at the name
 * box alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/ui/NameBox.h"
#include "engine/ui/PlayersBox.h"
#include "tests/support/BoxStage.h"
#include "tests/support/StoreDump.h"

namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::u16string>;

// The name box (520 x 240) lies at (252, 264): its field is (292, 342, 732,
// 378), its gender areas (412, 390, 505, 408) and (535, 390, 603, 408), OK
// (472, 446, 552, 486). The players box (480 x 360) lies at (272, 204): its
// names at (355, 278 + 44i, 715, 313 + 44i), new (357, 502, 457, 542), delete
// (467, 502, 557, 542) and done (551, 502, 661, 542).
constexpr std::int16_t kOkX = 500, kOkY = 460;
constexpr std::int16_t kGenderY = 399, kFirstGenderX = 450, kSecondGenderX = 560;
// The delete and done areas overlap from x 551 to 557; 500 and 600 each lie inside one area only,
// so a click there has one possible target.
constexpr std::int16_t kButtonY = 510, kNewX = 400, kDeleteX = 500, kDoneX = 600;
constexpr std::int16_t kNameX = 450;

// Gives a y 12 pixels below the top of a name row. Position 2 gives 378, inside the row from 366
// to 401. The position counts rows in the list from 0, not slots, and the two differ when a slot
// is empty.
std::int16_t NameY(int position) { return static_cast<std::int16_t>(290 + 44 * position); }

class ProfileBoxes : public testing::Test {
 protected:
  CPopupManager& popups = stage.popups;

  void Type(std::u16string_view text) {
    for (const char16_t c : text) {
      popups.OnChar(c);
    }
  }
  // Null when no box is up or the current one has another class, so checking the result against
  // null also checks which box is showing.
  CNameBox* NameBox() const { return dynamic_cast<CNameBox*>(popups.CurrentBox()); }
  CPlayersBox* PlayersBox() const { return dynamic_cast<CPlayersBox*>(popups.CurrentBox()); }
  // A profile's slot file as the game writes it, leaving the store empty.
  void WriteProfile(std::int16_t slot, std::u16string_view name) {
    // The name reaches the file through gPlayerName, so it must be set before SaveSlot.
    gPlayerName = name;
    stage.store.Clear();
    // Marks the file with the slot it was written for, so a test can tell from the store which
    // file was really loaded.
    stage.store.SetTag(u"slot_was", static_cast<std::uint16_t>(slot));
    ASSERT_TRUE(stage.store.SaveSlot(slot));
    stage.store.Clear();
    gPlayerName.clear();
  }
  // A tag as a slot's file holds it, leaving the game's store and player alone.
  static std::uint16_t TagInSlot(std::int16_t slot, std::u16string_view tag) {
    // Loading goes through a second CVariableStore, so the global player name and store pointer
    // are kept here and put back afterwards.
    const std::u16string player = gPlayerName;
    CVariableStore* const current = gVariableStore;
    // This is also the answer when the slot does not load.
    std::uint16_t value = kAbsentTag;
    {
      // The inner scope ends this store's life before the globals are restored, so nothing its
      // constructor, load or destructor does to them can outlast the call.
      CVariableStore file;
      if (file.LoadSlot(slot)) {
        value = file.GetTag(tag);
      }
    }
    gPlayerName = player;
    gVariableStore = current;
    return value;
  }
  // The profile of the slot is the current one, as after a start.
  void PlayAs(std::int16_t slot) {
    gSettings.slot = slot;
    ASSERT_TRUE(stage.store.LoadSlot(slot));
  }
  std::u16string NameInSlot(std::int16_t slot) const {
    std::u16string name;
    // A name that cannot be read gives "(none)", which keeps it apart from a profile whose name is
    // empty.
    return GetSaveSlotPlayerName(slot, name) ? name : u"(none)";
  }
  // The players box must be the current box, since its pointer is used unchecked; tests assert
  // that first.
  Names ListedNames() const {
    Names names;
    for (const auto& profile : PlayersBox()->Profiles()) {
      names.push_back(profile.name);
    }
    return names;
  }
  std::string Settings() const {
    const auto bytes = ReadFileBytes(stage.SettingsFile());
    return {bytes.begin(), bytes.end()};
  }
  void OpenPlayers() {
    popups.ShowBox(kPlayersBox, {}, false);
    stage.Frame();
    ASSERT_NE(PlayersBox(), nullptr);
  }
  // New in the players box, the name typed and confirmed, and back to the
  // players box (or the notice that follows the name box).
  void AddThroughBox(std::u16string_view name) {
    // The click opens the name box over the players box, which is held meanwhile. The first frame
    // lets the name box fade in so that Enter counts, the second lets it fade out so that the next
    // box takes its place.
    popups.OnMouseDown(kNewX, kButtonY);
    ASSERT_NE(NameBox(), nullptr);
    ASSERT_EQ(NameBox()->Type(), 2);
    stage.Frame();
    Type(name);
    popups.OnChar(13);
    stage.Frame();
  }
  // Deletes whichever profile is current, so a test that wants another one clicks its row first.
  // The players box must be up, and it is current again at the end.
  void DeleteThroughBox() {
    popups.OnMouseDown(kDeleteX, kButtonY);
    ASSERT_EQ(popups.CurrentBox()->Type(), 4);
    stage.Frame();
    popups.OnChar(13);
    stage.Frame();
    ASSERT_NE(PlayersBox(), nullptr);
  }

  BoxStage stage;
};

TEST_F(ProfileBoxes, TheFirstPlayerMakesSlotOneAndTheSetting) {
  // A tag from before the profile existed. The dump below must hold the gender alone, so a new
  // profile has to start from an emptied store.
  stage.store.SetTag(u"left_over", 4);
  popups.ShowBox(1, {}, false);
  stage.Frame();
  ASSERT_NE(NameBox(), nullptr);
  popups.OnChar(27);  // the first player cannot skip the name
  EXPECT_FALSE(popups.IsClosing());
  Type(u"Ann");
  popups.OnMouseDown(kSecondGenderX, kGenderY);
  popups.OnMouseDown(kOkX, kOkY);
  EXPECT_TRUE(popups.IsClosing());
  EXPECT_EQ(gPlayerName, u"Ann");
  EXPECT_EQ(gSettings.slot, 1);
  EXPECT_EQ(DumpTags(stage.store), "user_gender=1");
  EXPECT_EQ(NameInSlot(1), u"Ann");
  EXPECT_NE(Settings().find("Slot=1"), std::string::npos);
  stage.Frame();
  EXPECT_FALSE(popups.IsActive());
}

// A lost setting or a damaged slot leaves files behind: the new first player
// never takes their place.
TEST_F(ProfileBoxes, TheFirstPlayerTakesTheFirstSlotWithoutAFile) {
  WriteProfile(1, u"Old");
  // Raised beforehand so that the last check shows that making a profile clears it.
  gSlotLoadFailed = true;
  popups.ShowBox(1, {}, false);
  stage.Frame();
  Type(u"New");
  popups.OnChar(13);
  EXPECT_EQ(NameInSlot(1), u"Old");
  EXPECT_EQ(NameInSlot(2), u"New");
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_FALSE(gSlotLoadFailed);
}

TEST_F(ProfileBoxes, WithEverySlotTakenTheFirstPlayerGetsTheFirstProfileThatLoads) {
  // Slot 1 has a file, so it is not free, yet the file does not load. That separates the first
  // slot in use from the first usable one.
  stage.ui.dir.Write("share/Quorvale Files/slot1.qvf", "damaged");
  for (std::int16_t slot = 2; slot <= 5; ++slot) {
    // The digit is built from the slot number: slot 2 gives "P2", slot 5 gives "P5".
    WriteProfile(slot, u"P" + std::u16string(1, static_cast<char16_t>(u'0' + slot)));
  }
  popups.ShowBox(1, {}, false);
  stage.Frame();
  Type(u"Sixth");
  popups.OnChar(13);
  EXPECT_TRUE(popups.IsClosing());
  // Slot 1 fails to load, so slot 2 is taken over whole: its name replaces the typed "Sixth" and
  // its own slot_was tag is in the store.
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_EQ(gPlayerName, u"P2");
  EXPECT_EQ(stage.store.GetTag(u"slot_was"), 2);
  EXPECT_EQ(NameInSlot(3), u"P3");
  EXPECT_FALSE(gSlotLoadFailed);
}

TEST_F(ProfileBoxes, AddingUpToFiveThenNewIsDisabled) {
  WriteProfile(1, u"Ann");
  PlayAs(1);
  OpenPlayers();
  EXPECT_EQ(ListedNames(), (Names{u"Ann"}));
  // The last remaining profile cannot be deleted; the button is enabled again once Bob is added.
  EXPECT_TRUE(PlayersBox()->GetButton(CPlayersBox::kDeleteButton).disabled);
  stage.store.SetTag(u"ann_progress", 7);
  AddThroughBox(u"Bob");
  ASSERT_NE(PlayersBox(), nullptr);
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Bob"}));
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_EQ(gPlayerName, u"Bob");
  // The gender was left alone, so it is stored as 0, and ann_progress has not leaked into Bob's
  // profile.
  EXPECT_EQ(DumpTags(stage.store), "user_gender=0");
  EXPECT_FALSE(PlayersBox()->GetButton(CPlayersBox::kDeleteButton).disabled);
  // Ann's progress was saved before Bob's profile began.
  EXPECT_EQ(TagInSlot(1, u"ann_progress"), 7);

  for (const std::u16string_view name : {u"Cat", u"Dan", u"Eve"}) {
    EXPECT_FALSE(PlayersBox()->GetButton(CPlayersBox::kNewButton).disabled);
    AddThroughBox(name);
    // A failed ASSERT inside a helper only leaves the helper, so the test checks again before it
    // uses the pointer.
    ASSERT_NE(PlayersBox(), nullptr);
  }
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Bob", u"Cat", u"Dan", u"Eve"}));
  EXPECT_EQ(NameInSlot(5), u"Eve");
  EXPECT_EQ(gSettings.slot, 5);
  EXPECT_TRUE(PlayersBox()->GetButton(CPlayersBox::kNewButton).disabled);
  // A disabled button is not found by position: the point that opened the name box four times now
  // gives -1.
  EXPECT_EQ(PlayersBox()->ButtonAt(kNewX, kButtonY), -1);
  EXPECT_NE(Settings().find("Slot=5"), std::string::npos);
}

TEST_F(ProfileBoxes, DeletingSlotTwoOfFourMovesTheLaterProfilesDown) {
  // Only the first entry spells out its type. It fixes the element type of the list, and the bare
  // pairs after it are converted to that.
  for (const auto& [slot, name] : {std::pair<std::int16_t, std::u16string_view>{1, u"Ann"}, {2, u"Bob"},
                                   {3, u"Cat"}, {4, u"Dan"}}) {
    WriteProfile(slot, name);
  }
  PlayAs(3);
  // This value is followed through the whole deletion: it goes from the store to slot 3's file
  // when Bob is clicked, moves with the file to slot 2 when Bob is deleted, and is back in the
  // store once Cat is current.
  stage.store.SetTag(u"cat_progress", 5);
  OpenPlayers();
  popups.OnMouseDown(kNameX, NameY(1));  // Bob; Cat's progress is saved first
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_EQ(gPlayerName, u"Bob");
  DeleteThroughBox();
  EXPECT_EQ(NameInSlot(1), u"Ann");
  EXPECT_EQ(NameInSlot(2), u"Cat");
  EXPECT_EQ(NameInSlot(3), u"Dan");
  EXPECT_FALSE(fs::exists(stage.SlotFile(4)));
  // The number stays 2 but now means Cat, so the store and the name have to be loaded again and
  // not merely kept.
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_EQ(gPlayerName, u"Cat");
  EXPECT_EQ(stage.store.GetTag(u"cat_progress"), 5);
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Cat", u"Dan"}));
  EXPECT_NE(Settings().find("Slot=2"), std::string::npos);

  // The last in the list goes: the one before it becomes current.
  popups.OnMouseDown(kNameX, NameY(2));
  ASSERT_EQ(gPlayerName, u"Dan");
  DeleteThroughBox();
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Cat"}));
  EXPECT_FALSE(fs::exists(stage.SlotFile(3)));
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_EQ(gPlayerName, u"Cat");
  // No click is needed: Cat in slot 2 is already current. With two profiles left this deletion
  // still works, and it leaves the one that can no longer be deleted.
  DeleteThroughBox();
  EXPECT_EQ(ListedNames(), (Names{u"Ann"}));
  EXPECT_EQ(gPlayerName, u"Ann");
  EXPECT_TRUE(PlayersBox()->GetButton(CPlayersBox::kDeleteButton).disabled);
  EXPECT_FALSE(PlayersBox()->GetButton(CPlayersBox::kNewButton).disabled);
}

TEST_F(ProfileBoxes, ANameThatExistsInAnyCaseSelectsThatProfileAndSaysSo) {
  WriteProfile(1, u"Ann");
  WriteProfile(2, u"bob");
  PlayAs(1);
  OpenPlayers();
  AddThroughBox(u"BOB");
  // The name box has gone and the notice follows, over the players box.
  ASSERT_EQ(popups.CurrentBox()->Type(), kTakenNoticeBox);
  EXPECT_EQ(popups.CurrentBox()->Text(), u"Taken");
  EXPECT_EQ(popups.HeldBox()->Type(), kPlayersBox);
  // "BOB" matches slot 2, which becomes current under its stored spelling "bob"; no third file is
  // made.
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_EQ(gPlayerName, u"bob");
  stage.Frame();
  popups.OnChar(13);
  stage.Frame();
  ASSERT_NE(PlayersBox(), nullptr);
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"bob"}));
  EXPECT_FALSE(fs::exists(stage.SlotFile(3)));
}

// Slot files 1 and 3: the list has no gap, each name stays with its file,
// and the gap is filled before anything is written.
TEST_F(ProfileBoxes, AGapInTheSlotsNeverLeadsToAnOverwrite) {
  WriteProfile(1, u"Ann");
  WriteProfile(3, u"Cat");
  PlayAs(1);
  OpenPlayers();
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Cat"}));
  popups.OnMouseDown(kNameX, NameY(1));
  // Row 1 of the list belongs to slot 3, so the slot must come from the listed profile and not
  // from row plus one, which would give the empty slot 2.
  EXPECT_EQ(gSettings.slot, 3);
  EXPECT_EQ(gPlayerName, u"Cat");
  EXPECT_EQ(stage.store.GetTag(u"slot_was"), 3);
  AddThroughBox(u"Dan");
  // Slot 2 is the lowest without a file. Taking the number of profiles plus one would give 3 and
  // overwrite Cat.
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_EQ(NameInSlot(1), u"Ann");
  EXPECT_EQ(NameInSlot(2), u"Dan");
  EXPECT_EQ(NameInSlot(3), u"Cat");
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Dan", u"Cat"}));

  // Deleting Ann moves each later profile into the slot freed before it.
  popups.OnMouseDown(kNameX, NameY(0));
  DeleteThroughBox();
  EXPECT_EQ(NameInSlot(1), u"Dan");
  EXPECT_EQ(NameInSlot(2), u"Cat");
  EXPECT_FALSE(fs::exists(stage.SlotFile(3)));
  EXPECT_EQ(gSettings.slot, 1);
  EXPECT_EQ(gPlayerName, u"Dan");
}

TEST_F(ProfileBoxes, ASwitchToASlotThatCannotLoadKeepsThePreviousPlayer) {
  WriteProfile(1, u"Ann");
  stage.ui.dir.Write("share/Quorvale Files/slot2.qvf", "damaged");
  PlayAs(1);
  stage.store.SetTag(u"ann_progress", 2);
  OpenPlayers();
  // A file that cannot be read still has a row, with an empty name, so it can be clicked.
  ASSERT_EQ(ListedNames(), (Names{u"Ann", u""}));
  popups.OnMouseDown(kNameX, NameY(1));
  EXPECT_EQ(gSettings.slot, 1);
  EXPECT_EQ(gPlayerName, u"Ann");
  // The tag was set in memory only, so its survival shows that Ann's progress is not lost when the
  // switch fails.
  EXPECT_EQ(stage.store.GetTag(u"ann_progress"), 2);
  EXPECT_FALSE(gSlotLoadFailed);
  EXPECT_NE(Settings().find("Slot=1"), std::string::npos);
  // "damaged" is seven bytes long: the unreadable file was not written over.
  EXPECT_EQ(ReadFileBytes(stage.SlotFile(2)).size(), 7u);
}

TEST_F(ProfileBoxes, DoneEnterAndEscapeCloseAndSave) {
  WriteProfile(1, u"Ann");
  // Key 0 stands for a click on done; 13 and 27 are Enter and Escape.
  for (const std::uint16_t key : {std::uint16_t{0}, std::uint16_t{13}, std::uint16_t{27}}) {
    SCOPED_TRACE(key);
    PlayAs(1);
    // The value is the key itself, so what an earlier round saved cannot satisfy a later one.
    stage.store.SetTag(u"closed_with", key);
    OpenPlayers();
    popups.OnChar('x');
    EXPECT_FALSE(popups.IsClosing());
    if (key == 0) {
      popups.OnMouseDown(kDoneX, kButtonY);
    } else {
      popups.OnChar(key);
    }
    EXPECT_TRUE(popups.IsClosing());
    EXPECT_EQ(TagInSlot(1, u"closed_with"), key);
    stage.Frame();
    EXPECT_FALSE(popups.IsActive());
  }
}

// Two Enters in one frame answer once; a type-2 box without the players box
// beneath, and Escape in one over it, change nothing.
TEST_F(ProfileBoxes, AFurtherPlayerIsAddedOnlyOnceAndOnlyOverThePlayersBox) {
  WriteProfile(1, u"Ann");
  PlayAs(1);
  OpenPlayers();
  popups.OnMouseDown(kNewX, kButtonY);
  stage.Frame();
  Type(u"Bob");
  popups.OnChar(13);
  // This Enter arrives while the box is already closing. Answered again, it would find the "Bob"
  // just made and raise the name-taken notice, which the checks below rule out.
  popups.OnChar(13);
  stage.Frame();
  ASSERT_NE(PlayersBox(), nullptr);
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Bob"}));
  EXPECT_FALSE(popups.IsNameTaken());

  popups.OnMouseDown(kNewX, kButtonY);
  stage.Frame();
  Type(u"Cat");
  popups.OnChar(27);
  EXPECT_TRUE(popups.IsClosing());
  stage.Frame();
  ASSERT_NE(PlayersBox(), nullptr);
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Bob"}));
  EXPECT_EQ(gPlayerName, u"Bob");
  // Closes the players box, so the type 2 box opened next has nothing beneath it.
  popups.OnChar(27);
  stage.Frame();

  popups.ShowBox(2, {}, false);
  stage.Frame();
  Type(u"Dan");
  popups.OnChar(13);
  EXPECT_TRUE(popups.IsClosing());
  EXPECT_EQ(gPlayerName, u"Bob");
  EXPECT_EQ(gSettings.slot, 2);
  EXPECT_FALSE(fs::exists(stage.SlotFile(3)));
}

// Five profiles leave no slot for a sixth: the current player stays as they
// were, under their own name.
TEST_F(ProfileBoxes, WithoutAFreeSlotAFurtherPlayerChangesNothing) {
  for (const auto& [slot, name] : {std::pair<std::int16_t, std::u16string_view>{1, u"Ann"}, {2, u"Bob"},
                                   {3, u"Cat"}, {4, u"Dan"}, {5, u"Eve"}}) {
    WriteProfile(slot, name);
  }
  PlayAs(1);
  stage.store.SetTag(u"ann_progress", 3);
  OpenPlayers();
  // The new button is disabled with five profiles, so the box is opened directly to reach the case
  // where no slot is free.
  popups.ShowBox(kFurtherPlayerBox, {}, false);
  stage.Frame();
  Type(u"Fay");
  popups.OnChar(13);
  stage.Frame();
  ASSERT_NE(PlayersBox(), nullptr);
  EXPECT_EQ(gPlayerName, u"Ann");
  EXPECT_EQ(gSettings.slot, 1);
  EXPECT_EQ(stage.store.GetTag(u"ann_progress"), 3);
  // Enter in the players box saves the current profile. Had "Fay" stayed behind as the player's
  // name, slot 1 would now carry it.
  popups.OnChar(13);
  EXPECT_EQ(NameInSlot(1), u"Ann");
  // No frame has run since Enter, so the closing players box is still current and its list can be
  // read.
  EXPECT_EQ(ListedNames(), (Names{u"Ann", u"Bob", u"Cat", u"Dan", u"Eve"}));
}

TEST_F(ProfileBoxes, TheCurrentProfileGlowsAndTheOthersAreDimmer) {
  WriteProfile(1, u"Ann");
  WriteProfile(2, u"Bo");
  // Only the setting is changed and no slot is loaded: the highlighted row follows gSettings.slot.
  gSettings.slot = 2;
  OpenPlayers();
  stage.ui.renderer.calls.clear();
  popups.Render();
  const auto images = stage.DrawnImages();
  // Background, new, delete, done, then the glow behind the current name.
  ASSERT_EQ(images.size(), 5u);
  EXPECT_EQ(images[4].texture, stage.TextureOf(u"interface\\glow.png"));
  EXPECT_EQ(images[4].x1, 355.0f);
  EXPECT_EQ(images[4].y1, 322.0f);
  EXPECT_EQ(images[1].x1, 357.0f);
  EXPECT_EQ(images[3].x1, 551.0f);
  const std::vector<DrawnQuad> glyphs = stage.DrawnGlyphs();
  // Three glyphs for "Ann" and two for "Bo", so index 3 is the first letter of the second row.
  ASSERT_EQ(glyphs.size(), 5u);
  // "Ann" in colour 2 at alpha 208, "Bo" in colour 1, each 5 in and
  // centred in its 35-pixel row with the 20-pixel line.
  EXPECT_FLOAT_EQ(glyphs[0].x0, 360.0f);
  // A 20-pixel line in a 35-pixel row leaves 15, and half of that rounds down to 7: 278 + 7 = 285,
  // and 322 + 7 = 329 for the next row.
  EXPECT_FLOAT_EQ(glyphs[0].y0, 285.0f);
  EXPECT_EQ(glyphs[0].colour, 0xD0000000u);
  EXPECT_FLOAT_EQ(glyphs[3].y0, 329.0f);
  EXPECT_EQ(glyphs[3].colour, 0xFF102030u);
}

TEST_F(ProfileBoxes, TheDeleteQuestionOnlyActsOnAPlayersBoxBeneathIt) {
  WriteProfile(1, u"Ann");
  WriteProfile(2, u"Bob");
  gSettings.slot = 2;
  // The question opens over a box of type 9, so confirming it finds no players box to act on, and
  // slot 2 keeps its file.
  popups.ShowBox(9, {}, false);
  popups.ShowBox(4, u"confirmdel", false);
  stage.Frame();
  popups.OnChar(13);
  stage.Frame();
  EXPECT_TRUE(fs::exists(stage.SlotFile(2)));
  EXPECT_EQ(gSettings.slot, 2);
}

class NameEntry : public testing::Test {
 protected:
  void Open(std::int16_t type) {
    stage.popups.ShowBox(type, {}, false);
    stage.Frame();
    box = dynamic_cast<CNameBox*>(stage.popups.CurrentBox());
    ASSERT_NE(box, nullptr);
  }
  void Type(std::u16string_view text) {
    for (const char16_t c : text) {
      stage.popups.OnChar(c);
    }
  }
  bool OkEnabled() const { return !box->GetButton(0).disabled; }

  BoxStage stage;
  // Set by Open and not owned here: the popup manager deletes the box once it has closed, so the
  // pointer must not be used after that until Open runs again.
  CNameBox* box = nullptr;
};

TEST_F(NameEntry, SpacesBackspaceAndControlCharactersAndOk) {
  Open(1);
  EXPECT_FALSE(OkEnabled());
  EXPECT_EQ(box->ButtonAt(kOkX, kOkY), -1);
  Type(u" ");
  EXPECT_EQ(box->Name(), u" ");
  // A space is accepted into the name, but a name of spaces alone does not count, so OK stays
  // disabled.
  EXPECT_FALSE(OkEnabled());
  stage.popups.OnChar(13);  // nothing to confirm
  EXPECT_FALSE(stage.popups.IsClosing());
  Type(u"a");
  EXPECT_TRUE(OkEnabled());
  Type(u"\t\x01\x1f");
  EXPECT_EQ(box->Name(), u" a");
  Type(u"\b");
  EXPECT_EQ(box->Name(), u" ");
  EXPECT_FALSE(OkEnabled());
  // The first backspace removes the space, the second meets an empty name and does nothing.
  Type(u"\b\b");
  EXPECT_EQ(box->Name(), u"");
  Type(u"\u00e9");
  EXPECT_EQ(box->Name(), u"\u00e9");
  EXPECT_TRUE(OkEnabled());
  EXPECT_TRUE(CNameBox::IsValidName(u"  x "));
  EXPECT_FALSE(CNameBox::IsValidName(u"   "));
  EXPECT_FALSE(CNameBox::IsValidName(u""));
}

// The field is 440 wide and the name stops 50 short of its edge: in a face
// of 15 pixels a code, twenty-six codes fit, the twenty-seventh does not.
TEST(NameEntryWidth, TheNameStopsShortOfTheFieldsEdge) {
  // The usable width is 440 - 50 = 390 pixels. Twenty-six codes of 15 fill it exactly, so the
  // limit itself still fits; twenty-seven would need 405.
  BoxStage stage(kBoxTexts, [](const FakeFontLibrary::Request&) { return FixedWidthFont(15, 20); });
  stage.popups.ShowBox(1, {}, false);
  stage.Frame();
  const auto* box = dynamic_cast<CNameBox*>(stage.popups.CurrentBox());
  ASSERT_NE(box, nullptr);
  for (const char16_t c : std::u16string_view(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ123")) {
    stage.popups.OnChar(c);
  }
  EXPECT_EQ(box->Name(), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // Removing the Z makes room for one more code, so a full field refuses input without locking.
  stage.popups.OnChar(u'\b');
  stage.popups.OnChar(u'1');
  EXPECT_EQ(box->Name(), u"ABCDEFGHIJKLMNOPQRSTUVWXY1");
}

TEST(NameEntryLength, ANameHoldsAtMostThirtyOneCharacters) {
  // At 5 pixels a code even all 35 take only 175 of the 390 usable pixels, so the count and not
  // the width is what stops the name.
  BoxStage stage(kBoxTexts, [](const FakeFontLibrary::Request&) { return FixedWidthFont(5, 20); });
  stage.popups.ShowBox(1, {}, false);
  stage.Frame();
  for (int i = 0; i < 35; ++i) {
    stage.popups.OnChar(static_cast<std::uint16_t>(u'a' + i % 26));
  }
  const auto* box = dynamic_cast<CNameBox*>(stage.popups.CurrentBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Name().size(), 31u);
  // The letters start again at "a" after 26, so places 26 to 30 hold "abcde" and the last four
  // typed are dropped.
  EXPECT_EQ(box->Name().substr(26), u"abcde");
}

TEST_F(NameEntry, EscapeClosesOnlyTheBoxOfAFurtherPlayer) {
  Open(1);
  Type(u"Ann");
  stage.popups.OnChar(27);
  EXPECT_FALSE(stage.popups.IsClosing());
  stage.popups.CloseCurrent();
  stage.Frame();
  Open(2);
  Type(u"Bob");
  stage.popups.OnChar(27);
  EXPECT_TRUE(stage.popups.IsClosing());
  // Neither box was confirmed, so neither typed name became the player's.
  EXPECT_TRUE(gPlayerName.empty());
}

TEST_F(NameEntry, TheGenderChangesEvenWhileTheBoxFadesIn) {
  // Open would run a frame and finish the fade, so the box is shown and fetched by hand here.
  stage.popups.ShowBox(1, {}, false);
  box = dynamic_cast<CNameBox*>(stage.popups.CurrentBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Gender(), 0);
  stage.popups.OnMouseDown(kFirstGenderX, kGenderY);  // already chosen: silent
  EXPECT_FALSE(stage.sounds.IsPlaying(u"dialog_click"));
  stage.popups.OnMouseDown(kSecondGenderX, kGenderY);
  EXPECT_EQ(box->Gender(), 1);
  EXPECT_TRUE(stage.sounds.IsPlaying(u"dialog_click"));
  stage.popups.OnMouseDown(kFirstGenderX, kGenderY);
  EXPECT_EQ(box->Gender(), 0);
  // The x lies in the second area, but 300 is above its top edge at 390.
  stage.popups.OnMouseDown(kSecondGenderX, 300);  // outside both areas
  EXPECT_EQ(box->Gender(), 0);
}

TEST_F(NameEntry, TheCaretBlinksAfterTheNameAndTheMarkShowsTheGender) {
  Open(1);  // a long frame: the caret has turned on
  ASSERT_TRUE(box->IsCaretOn());
  // The box is updated directly in short steps. The caret is still on after 0.2 seconds, off after
  // 0.4 and on again after 0.75.
  box->Update(0.2f);
  EXPECT_TRUE(box->IsCaretOn());
  box->Update(0.2f);
  EXPECT_FALSE(box->IsCaretOn());
  box->Update(0.35f);
  ASSERT_TRUE(box->IsCaretOn());
  const auto* caret = stage.TextureOf(u"interface\\caret.png");
  const auto* mark = stage.TextureOf(u"interface\\gender.png");

  // Draws the box afresh and gives the top left corner of the first image with this texture, or
  // (-1, -1) when it was not drawn.
  auto drawn = [&](const platform::ITexture* texture) {
    stage.ui.renderer.calls.clear();
    stage.popups.Render();
    for (const auto& image : stage.DrawnImages()) {
      if (image.texture == texture) {
        return std::pair(image.x1, image.y1);
      }
    }
    return std::pair(-1.0f, -1.0f);
  };
  // Empty: 5 in from the field's left edge, centred in its 36-pixel height.
  EXPECT_EQ(drawn(caret), std::pair(297.0f, 350.0f));
  Type(u"AB");
  EXPECT_EQ(drawn(caret), std::pair(314.0f, 350.0f));
  // The mark sits 3 pixels in from the corner of the chosen area: 412 + 3 and 390 + 3, then 535 +
  // 3 for the second.
  EXPECT_EQ(drawn(mark), std::pair(415.0f, 393.0f));
  stage.popups.OnMouseDown(kSecondGenderX, kGenderY);
  EXPECT_EQ(drawn(mark), std::pair(538.0f, 393.0f));
  // "AB" in the name font, colour 1, left in the field and centred in height.
  const std::vector<DrawnQuad> glyphs = stage.DrawnGlyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(glyphs[0].x0, 292.0f);
  EXPECT_FLOAT_EQ(glyphs[0].y0, 350.0f);
  EXPECT_EQ(glyphs[0].colour, 0xFF102030u);
}

}  // namespace
