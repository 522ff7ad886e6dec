/*
 * Keeps tags and states in memory and moves them, with the global player name, to and from one
 * file per slot. Setters cut names and values to the sizes of the file's fields, and lookups cut
 * names the same way, so a long name still finds its entry. A save is built in memory before it is
 * written. A load fills separate lists and replaces the live ones only after the whole file has
 * been read. The functions for a slot's name, removal and renaming work on the files alone,
 * without touching a store.
 */
#include "engine/script/VariableStore.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/ArchiveFile.h"
#include "engine/resources/RecordIo.h"
#include "platform/Files.h"

CVariableStore* gVariableStore = nullptr;

namespace {

constexpr std::uint32_t kNameRecord = MakeTag("NAME");
constexpr std::uint32_t kTagsRecord = MakeTag("TAGS");
constexpr std::uint32_t kStatesRecord = MakeTag("STAT");
constexpr size_t kMaxRecordCount = 0xFFFF;  // the counts are 16-bit

std::u16string PathText(const std::filesystem::path& path) { return FromUtf8(path.string()); }

// What a fixed field of that many units keeps of a text.
std::u16string_view StoredText(std::u16string_view text, size_t units) { return text.substr(0, units - 1); }

// The limit counts the terminator: with 256 units, a text of 255 characters stays whole and one of
// 256 loses its last. Only the setters log the cut; lookups and removals shorten the name silently
// through StoredName.
std::u16string_view CutWithLog(std::u16string_view text, size_t units, std::u16string_view what) {
  if (text.size() >= units) {
    DebugLog(u"variable store: %s \"%s\" cut to %d characters", what, text, units - 1);
  }
  return StoredText(text, units);
}

std::u16string_view StoredName(std::u16string_view name) { return StoredText(name, kVariableNameUnits); }

// The number is written without padding, so slot 3 is "slot3.qvf".
std::filesystem::path SlotFileName(std::int16_t slot) { return "slot" + std::to_string(slot) + ".qvf"; }

std::filesystem::path SlotFolder() { return platform::DataHome() / "Quorvale Files"; }

// Saves go to the game's own folder, made when missing; when it cannot be made
// (a plain file in its way, say), to the data folder itself.
std::filesystem::path SlotPathForSaving(std::int16_t slot) {
  std::filesystem::path folder = SlotFolder();
  if (!platform::CreatePrivateDirectories(folder)) {
    DebugLog(u"save slots: cannot create %s, using the data folder", PathText(folder));
    folder = platform::DataHome();
  }
  return folder / SlotFileName(slot);
}

// A slot's file is looked for in the game's folder, then in the data folder
// itself, where saves go when the game's folder cannot be made.
std::filesystem::path SlotPathForReading(std::int16_t slot) {
  std::filesystem::path path = SlotFolder() / SlotFileName(slot);
  std::error_code ec;
  // With an error code the check does not throw; a failure counts as a missing file and leads to
  // the data folder.
  if (!std::filesystem::exists(path, ec)) {
    path = platform::DataHome() / SlotFileName(slot);
  }
  return path;
}

// A slot file read whole before it replaces anything.
struct SlotContents {
  CVariableStore::Tags tags;
  CVariableStore::States states;
  std::optional<std::u16string> playerName;  // stays unchanged without a 'NAME' record
};

bool ReadTerminated(std::u16string& text, size_t units, ArchiveFile& file) {
  bool terminated = false;
  // Succeeds only when the field was read and its terminator found, so a field filled to the last
  // unit is refused.
  return ReadWChars(text, units, file, &terminated) && terminated;
}

bool ReadTags(CVariableStore::Tags& tags, ArchiveFile& file) {
  std::uint16_t count = 0;
  if (!file.ReadValue(count)) {
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    std::u16string name;
    std::uint16_t value = 0;
    if (!ReadTerminated(name, kVariableNameUnits, file) || !file.ReadValue(value)) {
      return false;
    }
    // A repeated name takes the later value but keeps its first place in the list.
    tags.SetInPlace(name, value);
  }
  return true;
}

bool ReadStates(CVariableStore::States& states, ArchiveFile& file) {
  std::uint16_t count = 0;
  if (!file.ReadValue(count)) {
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    std::u16string name;
    std::u16string value;
    if (!ReadTerminated(name, kVariableNameUnits, file) || !ReadTerminated(value, kStateValueUnits, file)) {
      return false;
    }
    // Unlike a tag, a repeated state moves to the end, just as SetState moves it while the game
    // runs.
    states.SetAtEnd(name, std::move(value));
  }
  return true;
}

// Records may come in any order and more than once; later values win. A file
// that ends inside a record is damaged.
std::optional<SlotContents> ReadSlotFile(ArchiveFile& file, const std::filesystem::path& path) {
  SlotContents contents;
  // Logs the reason with the position reached and returns the empty result, so each failure below
  // is a single return statement.
  auto damaged = [&](std::u16string_view what) -> std::optional<SlotContents> {
    DebugLog(u"save slots: %s: %s at byte %d", PathText(path), what, file.Tell());
    return std::nullopt;
  };
  while (file.Remaining() > 0) {
    std::uint32_t record = 0;
    if (!file.ReadValue(record)) {
      return damaged(u"cut inside a record tag");
    }
    switch (record) {
      case kNameRecord: {
        std::u16string name;
        if (!ReadTerminated(name, kPlayerNameUnits, file) || name.empty()) {
          return damaged(u"empty, unterminated or cut player name");
        }
        contents.playerName = std::move(name);
        break;
      }
      case kTagsRecord:
        if (!ReadTags(contents.tags, file)) {
          return damaged(u"unterminated or cut tag");
        }
        break;
      case kStatesRecord:
        if (!ReadStates(contents.states, file)) {
          return damaged(u"unterminated or cut state");
        }
        break;
      default:
        // Records carry no length, so there is no way to skip one of an unknown kind and find the
        // next.
        return damaged(u"unknown record");
    }
  }
  return contents;
}

}  // namespace

CVariableStore::CVariableStore() { gVariableStore = this; }

CVariableStore::~CVariableStore() {
  // A store created later may have taken over the global pointer; it must keep it when this one
  // goes.
  if (gVariableStore == this) {
    gVariableStore = nullptr;
  }
}

void CVariableStore::SetTag(std::u16string_view name, std::uint16_t value) {
  tags_.SetInPlace(CutWithLog(name, kVariableNameUnits, u"tag name"), value);
}

std::uint16_t CVariableStore::GetTag(std::u16string_view name) const {
  const Tags::Entry* tag = tags_.Find(StoredName(name));
  return tag != nullptr ? tag->value : kAbsentTag;
}

void CVariableStore::RemoveTag(std::u16string_view name) { tags_.Remove(StoredName(name)); }

void CVariableStore::SetState(std::u16string_view name, std::u16string_view value) {
  // The value is copied before SetAtEnd removes the old entry, so it may view the very text it
  // replaces. Setting a state, even to the same value, moves it to the end, and a save writes the
  // states in that order.
  states_.SetAtEnd(CutWithLog(name, kVariableNameUnits, u"state name"),
                   std::u16string(CutWithLog(value, kStateValueUnits, u"state value")));
}

bool CVariableStore::GetState(std::u16string_view name, std::u16string* value) const {
  const States::Entry* state = states_.Find(StoredName(name));
  // HasState passes null to ask for presence alone. For an absent state a given string is emptied,
  // so no earlier text is left in it.
  if (value != nullptr) {
    *value = state != nullptr ? state->value : std::u16string();
  }
  return state != nullptr;
}

bool CVariableStore::HasState(std::u16string_view name) const { return GetState(name, nullptr); }

void CVariableStore::RemoveState(std::u16string_view name) { states_.Remove(StoredName(name)); }

// The player name is a global outside the store and stays as it is.
void CVariableStore::Clear() {
  tags_.Clear();
  states_.Clear();
}

bool CVariableStore::SaveSlot(std::int16_t slot) {
  // A count that disagreed with the records would make the file unreadable.
  if (tags_.Size() > kMaxRecordCount || states_.Size() > kMaxRecordCount) {
    DebugLog(u"save slots: %d tags and %d states do not fit in slot %d", tags_.Size(), states_.Size(), slot);
    return false;
  }
  RecordWriter out;
  // The reader refuses an empty name, so without one the record is left out:
  // the file then loads keeping the current name, as a file without a name does.
  if (!gPlayerName.empty()) {
    out.WriteUInt32(kNameRecord);
    out.WriteWChars(gPlayerName, kPlayerNameUnits);
  }
  out.WriteUInt32(kTagsRecord);
  // The size check above keeps this cast, and the one for the states, from dropping bits. An empty
  // list is still written, as a record with count 0.
  out.WriteUInt16(static_cast<std::uint16_t>(tags_.Size()));
  for (const Tags::Entry& tag : tags_) {
    out.WriteWChars(tag.name, kVariableNameUnits);
    out.WriteUInt16(tag.value);
  }
  out.WriteUInt32(kStatesRecord);
  out.WriteUInt16(static_cast<std::uint16_t>(states_.Size()));
  for (const States::Entry& state : states_) {
    out.WriteWChars(state.name, kVariableNameUnits);
    out.WriteWChars(state.value, kStateValueUnits);
  }
  // The path is chosen only now because choosing it may create the folder; a save refused for its
  // counts leaves the disk alone.
  const std::filesystem::path path = SlotPathForSaving(slot);
  if (!platform::WriteFileAtomically(path, out.Bytes())) {
    DebugLog(u"save slots: cannot write %s", PathText(path));
    return false;
  }
  return true;
}

bool CVariableStore::LoadSlot(std::int16_t slot) {
  const std::filesystem::path path = SlotPathForReading(slot);
  std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    DebugLog(u"save slots: cannot read %s", PathText(path));
    return false;
  }
  ArchiveFile file(std::move(*bytes));
  std::optional<SlotContents> contents = ReadSlotFile(file, path);
  if (!contents) {
    return false;
  }
  // From here on nothing can fail halfway. Both lists are replaced whole, not merged: a file
  // without one of the records leaves that list empty, whereas a missing name record keeps the
  // current player name.
  tags_ = std::move(contents->tags);
  states_ = std::move(contents->states);
  if (contents->playerName) {
    gPlayerName = std::move(*contents->playerName);
  }
  return true;
}

bool GetSaveSlotPlayerName(std::int16_t slot, std::u16string& name) {
  // Cleared first, so a slot that cannot be read does not leave the caller with the name of
  // another.
  name.clear();
  const std::filesystem::path path = SlotPathForReading(slot);
  std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    return false;
  }
  ArchiveFile file(std::move(*bytes));
  std::uint32_t word = 0;
  // Looks for the name tag in steps of four bytes and stops at the first match or at the end of
  // the file.
  while (file.ReadValue(word)) {
    if (word == kNameRecord) {
      if (!ReadWChars(name, kPlayerNameUnits, file)) {
        DebugLog(u"save slots: %s: player name cut short", PathText(path));
      }
      break;
    }
  }
  // True means that the file could be read; the name may still be empty.
  return true;
}

void DeleteSaveSlot(std::int16_t slot) {
  const std::filesystem::path path = SlotPathForReading(slot);
  std::error_code ec;
  // Removing a file that does not exist is no error here, so deleting an unused slot passes
  // without a log line.
  std::filesystem::remove(path, ec);
  if (ec) {
    DebugLog(u"save slots: cannot delete %s", PathText(path));
  }
}

bool RenameSaveSlot(std::int16_t from, std::int16_t to) {
  const std::filesystem::path source = SlotPathForReading(from);
  // The new name stays in the folder where the source was found, be it the game's own or the data
  // folder. The check below looks at the link itself, so even a link that leads nowhere counts as
  // a taken name.
  const std::filesystem::path target = source.parent_path() / SlotFileName(to);
  std::error_code ec;
  // Never replace another profile's file.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
    DebugLog(u"save slots: %s exists, not renaming slot %d to %d", PathText(target), from, to);
    return false;
  }
  std::filesystem::rename(source, target, ec);
  if (ec) {
    DebugLog(u"save slots: cannot rename %s to %s", PathText(source), PathText(target));
    return false;
  }
  return true;
}
