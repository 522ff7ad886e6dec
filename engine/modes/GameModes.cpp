#include "engine/modes/GameModes.h"

#include <utility>

#include "engine/app/DebugLog.h"
#include "engine/modes/IntroPuzzle.h"
#include "engine/modes/MainMenuPuzzle.h"
#include "engine/modes/SplashPuzzle.h"
#include "engine/resources/WideText.h"

namespace {

template <typename Mode>
std::unique_ptr<CPuzzle> MakeMode() {
  return std::make_unique<Mode>();
}

struct GameModeEntry {
  std::u16string_view word;
  // Null until the mode's class is in place.
  GameModeCreator create;
  bool madeByPuzzleCommand;
};

// In the order in which a scene's game-mode word is compared.
GameModeEntry gGameModes[] = {
    {u"splash", &MakeMode<CSplashPuzzle>, true},
    {u"quillhaven", nullptr, true},  // CQuillhaven, the town game
    {u"mainmenu", &MakeMode<CMainMenuPuzzle>, true},
    {u"intro", &MakeMode<CIntroPuzzle>, false},
    {u"achieve", nullptr, false},  // CAchievementsPuzzle, the achievements screen
};

GameModeEntry* FindGameMode(std::u16string_view word) {
  for (GameModeEntry& entry : gGameModes) {
    if (EqualsNoCase(word, entry.word)) {
      return &entry;
    }
  }
  return nullptr;
}

// The one owner of the current game mode.
std::unique_ptr<CPuzzle>& CurrentGameMode() {
  static std::unique_ptr<CPuzzle> mode;
  return mode;
}

}  // namespace

CPuzzle* CreateGameMode(std::u16string_view word, GameModeCaller caller) {
  const GameModeEntry* entry = FindGameMode(word);
  if (entry == nullptr || (caller == GameModeCaller::kPuzzleCommand && !entry->madeByPuzzleCommand)) {
    DebugLog(u"Game mode \"%s\": none of that name", word);
    return nullptr;
  }
  if (entry->create == nullptr) {
    DebugLog(u"Game mode %s: its class is not in place", entry->word);
    return nullptr;
  }
  // The old mode saves what it saves before the new one reads the store.
  CurrentGameMode().reset();
  CurrentGameMode() = entry->create();
  return CurrentGameMode().get();
}

void DeleteCurrentGameMode() { CurrentGameMode().reset(); }

GameModeCreator SetGameModeCreator(std::u16string_view word, GameModeCreator creator) {
  GameModeEntry* entry = FindGameMode(word);
  if (entry == nullptr) {
    return nullptr;
  }
  return std::exchange(entry->create, creator);
}
