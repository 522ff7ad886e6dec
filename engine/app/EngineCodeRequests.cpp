#include "engine/app/Shell.h"
#include "engine/modes/MainMenuPuzzle.h"
#include "engine/modes/Puzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/modes/SplashPuzzle.h"
#include "engine/resources/CodeRequests.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/MenuBox.h"
#include "engine/ui/OptionsBox.h"
#include "engine/ui/PlayersBox.h"
#include "engine/ui/PopupManager.h"

namespace {

// The window title and the error boxes, which the start may need before
// anything else runs.
void AddShellCodeRequests(CodeRequests& requests) {
  requests.AddTexts(u"the shell", {kTitleTextKey, kErrorCaptionKey, kAlreadyRunningKey, kNoMemoryKey, kNoDisplayKey,
                                   kSmallScreenKey});
}

}  // namespace

// The engine's libraries each publish their list beside their code; this is
// where the program's list starts from.
CodeRequests& GetCodeRequests() {
  static CodeRequests requests = [] {
    CodeRequests engine;
    AddShellCodeRequests(engine);
    CSplashPuzzle::AddCodeRequests(engine);
    CMainMenuPuzzle::AddCodeRequests(engine);
    CSceneManager::AddCodeRequests(engine);
    CPopupManager::AddCodeRequests(engine);
    CButtonBox::AddCodeRequests(engine);
    CPlayersBox::AddCodeRequests(engine);
    CMenuBox::AddCodeRequests(engine);
    COptionsBox::AddCodeRequests(engine);
    CDialogue::AddCodeRequests(engine);
    CPath::AddCodeRequests(engine);
    CPuzzle::AddCodeRequests(engine);
    CScene::AddCodeRequests(engine);
    return engine;
  }();
  return requests;
}
