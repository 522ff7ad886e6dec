#pragma once

// What the save loop child writes, generation by generation, and the look at
// the files after a kill, so that a whole file of one generation is told from
// anything else. The child and the kill test share it; both run with the
// XDG folders of one test.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "platform/Files.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TempDir.h"

inline constexpr std::u16string_view kSaveLoopTitle = u"Quill Test";
inline constexpr std::u16string_view kSaveLoopPlayer = u"Mayor";
inline constexpr std::int16_t kSaveLoopSlot = 1;

// A generation's store: its number in a tag, and states that grow from one
// to twelve with the generation and then start again, each of its own length.
inline void FillSaveLoopStore(CVariableStore& store, int generation) {
  store.Clear();
  store.SetTag(u"generation", static_cast<std::uint16_t>(generation));
  const int states = generation % 12 + 1;
  for (int i = 0; i < states; ++i) {
    store.SetState(FormatW(u"state_%d", i),
                   FormatW(u"%d:", generation) + std::u16string(static_cast<size_t>((generation + i) % 200), u'x'));
  }
}

inline int GenerationOf(const CVariableStore& store) { return store.GetTag(u"generation"); }

inline AppSettings SaveLoopSettings(int generation) {
  return {generation % 11, (generation * 7) % 11, generation % 2, generation % 6};
}

// The settings file as the save writes it for a generation, from no file.
inline std::string SaveLoopSettingsText(int generation) {
  const AppSettings settings = SaveLoopSettings(generation);
  return "Music=" + std::to_string(settings.music) + "\nSound=" + std::to_string(settings.sound) +
         "\nFullscreen=" + std::to_string(settings.fullscreen) + "\nSlot=" + std::to_string(settings.slot) + "\n";
}

// The generations the files held at the last look.
struct SaveLoopSeen {
  int slot = 0;
  int settings = 0;
};

// After a kill, as the next start finds them: the slot and the settings are
// each one generation's whole file and no older than at the last look, the
// settings no newer than the slot (they are saved after it); both load, and
// nothing but slot 1 is taken for a profile. What is wrong, or nothing.
inline std::optional<std::string> CheckSaveLoopFiles(SaveLoopSeen& seen) {
  CVariableStore store;
  gPlayerName.clear();
  if (!store.LoadSlot(kSaveLoopSlot)) {
    return "the slot does not load";
  }
  const int generation = GenerationOf(store);
  CVariableStore expected;
  FillSaveLoopStore(expected, generation);
  if (DumpTags(store) != DumpTags(expected) || DumpStates(store) != DumpStates(expected) ||
      gPlayerName != kSaveLoopPlayer) {
    return "the slot is no whole generation";
  }
  if (generation < seen.slot) {
    return "the slot went back from generation " + std::to_string(seen.slot) + " to " + std::to_string(generation);
  }
  const auto bytes = ReadFileBytes(platform::ConfigHome() / "varnock" / ToUtf8(kSaveLoopTitle) / "settings.ini");
  const std::string text(bytes.begin(), bytes.end());
  int settings = generation;
  while (settings >= seen.settings && text != SaveLoopSettingsText(settings)) {
    --settings;
  }
  if (settings < seen.settings) {
    return "the settings are no whole generation:\n" + text;
  }
  gSettings = {};
  LoadSettings();
  const AppSettings saved = SaveLoopSettings(settings);
  if (gSettings.music != saved.music || gSettings.sound != saved.sound || gSettings.fullscreen != saved.fullscreen ||
      gSettings.slot != saved.slot) {
    return "the settings do not load as saved";
  }
  std::u16string name;
  for (std::int16_t slot = kSaveLoopSlot + 1; slot <= 5; ++slot) {
    if (GetSaveSlotPlayerName(slot, name)) {
      return "slot " + std::to_string(slot) + " is taken";
    }
  }
  seen = {generation, settings};
  return std::nullopt;
}
