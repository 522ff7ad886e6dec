#include "engine/modes/GameModes.h"

#include <algorithm>
#include <iterator>

#include "engine/core/DebugLog.h"
#include "engine/modes/IntroPuzzle.h"
#include "engine/modes/MainMenuPuzzle.h"
#include "engine/modes/SplashPuzzle.h"
#include "engine/resources/CreatorTable.h"
#include "engine/resources/WideText.h"

namespace {

struct SameWord {
  bool operator()(std::u16string_view a, std::u16string_view b) const { return EqualsNoCase(a, b); }
};

using GameModeTable = CreatorTable<std::u16string_view, CPuzzle, SameWord>;

// In the order in which a scene's game-mode word is compared.
GameModeTable& GameModes() {
  static GameModeTable table{
      {u"splash", &GameModeTable::Make<CSplashPuzzle>},
      {u"quillhaven", nullptr},  // CQuillhaven, the town game
      {u"mainmenu", &GameModeTable::Make<CMainMenuPuzzle>},
      {u"intro", &GameModeTable::Make<CIntroPuzzle>},
      {u"achieve", nullptr},  // CAchievementsPuzzle, the achievements screen
  };
  return table;
}

// The script command "puzzle" makes only these.
constexpr std::u16string_view kPuzzleCommandModes[] = {u"splash", u"quillhaven", u"mainmenu"};

bool MadeByPuzzleCommand(std::u16string_view word) {
  return std::any_of(std::begin(kPuzzleCommandModes), std::end(kPuzzleCommandModes),
                     [word](std::u16string_view mode) { return EqualsNoCase(mode, word); });
}

// The one owner of the current game mode.
std::unique_ptr<CPuzzle>& CurrentGameMode() {
  static std::unique_ptr<CPuzzle> mode;
  return mode;
}

}  // namespace

CPuzzle* CreateGameMode(std::u16string_view word, GameModeCaller caller) {
  const GameModeTable::Entry* entry = GameModes().Find(word);
  if (entry == nullptr || (caller == GameModeCaller::kPuzzleCommand && !MadeByPuzzleCommand(entry->key))) {
    DebugLog(u"Game mode \"%s\": none of that name", word);
    return nullptr;
  }
  if (entry->create == nullptr) {
    DebugLog(u"Game mode %s: its class is not in place", entry->key);
    return nullptr;
  }
  // The old mode saves what it saves before the new one reads the store.
  CurrentGameMode().reset();
  CurrentGameMode() = entry->create();
  return CurrentGameMode().get();
}

void DeleteCurrentGameMode() { CurrentGameMode().reset(); }

GameModeCreator SetGameModeCreator(std::u16string_view word, GameModeCreator creator) {
  return GameModes().Set(word, creator);
}
