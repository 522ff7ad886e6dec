#pragma once

// What the save loop child writes, generation by generation, so that the
// kill test can tell a whole file of one generation from anything else.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AppState.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"

inline constexpr std::u16string_view kSaveLoopTitle = u"Quill Test";
inline constexpr std::u16string_view kSaveLoopPlayer = u"Mayor";
inline constexpr std::int16_t kSaveLoopSlot = 1;

// A generation's store: its number in a tag, and states that grow from one
// to forty with the generation and then start again, each of its own length.
inline void FillSaveLoopStore(CVariableStore& store, int generation) {
  store.Clear();
  store.SetTag(u"generation", static_cast<std::uint16_t>(generation));
  const int states = generation % 40 + 1;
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
