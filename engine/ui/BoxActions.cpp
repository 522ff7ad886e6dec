#include "engine/ui/BoxActions.h"

#include <string_view>

#include "engine/modes/Puzzle.h"
#include "engine/modes/TownGame.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/PlayersBox.h"

namespace {

using BoxAction = void (*)();

void RunCommands(std::u16string_view commands) {
  if (gEventManager != nullptr) {
    gEventManager->RunCommands(commands, nullptr);
  }
}

void QuitGame() { RunCommands(u"fade out, quit"); }

void BackToMap() { RunCommands(u"fade out, scene map, fade in"); }

// On a map the notice starts the map over; anywhere else it leads to the map.
void LeadOn() {
  if (gCurrentScene != nullptr && ContainsNoCase(gCurrentScene->SceneName(), u"map")) {
    RunCommands(u"fade out, action reset, fade in");
  } else {
    BackToMap();
  }
}

void NewGame() {
  if (gPuzzle != nullptr) {
    gPuzzle->OnAction(u"newgame", u"", u"");
  }
}

void BuyNow() { RunCommands(u"buynow"); }

// The delete question asks the players box beneath it; without one it only closes.
void DeleteHeldPlayer() {
  if (CPlayersBox* players = HeldPlayersBox()) {
    players->DeletePlayer();
  }
}

// The demolish and restart questions act on the town; elsewhere they only close.
void DemolishConfirmed() {
  if (ITownGame* town = CurrentTownGame()) {
    town->DemolishStructureConfirmed();
  }
}

// Whatever the script was about to do is dropped: the district starts again.
void RestartLevel() {
  ITownGame* town = CurrentTownGame();
  if (town == nullptr) {
    return;
  }
  if (gEventManager != nullptr) {
    gEventManager->Clear();
  }
  town->RestartLevel();
  RunCommands(FormatW(u"fade out, killbox, scene district%d, fade in", town->District()));
}

struct BoxActionEntry {
  std::int16_t type;
  BoxAction confirm;  // null: nothing
  BoxAction cancel;
};

// The types whose answers do something; every other answer only closes its box.
constexpr BoxActionEntry kBoxActions[] = {
    {kQuitQuestionBox, QuitGame, nullptr},
    {kDeletePlayerBox, DeleteHeldPlayer, nullptr},
    {kLeadOnNoticeBox, LeadOn, LeadOn},
    {kNewGameQuestionBox, NewGame, nullptr},
    {kNewGameOrMapQuestionBox, NewGame, BackToMap},
    {kDemolishQuestionBox, DemolishConfirmed, nullptr},
    {kRestartQuestionBox, RestartLevel, nullptr},
    {kBuyOfferBox, BuyNow, nullptr},
};

}  // namespace

void RunBoxAction(std::int16_t type, BoxAnswer answer) {
  for (const BoxActionEntry& entry : kBoxActions) {
    if (entry.type != type) {
      continue;
    }
    const BoxAction action = answer == BoxAnswer::kConfirm ? entry.confirm : entry.cancel;
    if (action != nullptr) {
      action();
    }
    return;
  }
}
