/*
 * Tells the engine how to build the town's desk, the achievements screen and two boxes, and which
 * pictures and sounds the desk and the boxes ask for. Registering hands over function pointers;
 * the objects are made when a creator is called, and the caller then owns them through their base
 * type.
 */
#include "desk/RegisterDeskClasses.h"

#include <memory>

#include "desk/AchievementBox.h"
#include "desk/AchievementsPuzzle.h"
#include "desk/QuillhavenDesk.h"
#include "desk/ScoreBox.h"
#include "engine/modes/GameModes.h"
#include "engine/resources/CodeRequests.h"
#include "engine/ui/BoxFactory.h"
#include "town/TownDesk.h"

namespace {

// The desk keeps a reference to this town, so the town must outlive it.
std::unique_ptr<ITownDesk> MakeTownDesk(CQuillhaven& town) { return std::make_unique<CQuillhavenDesk>(town); }

// The achievements screen and the boxes of the achievements and the score.
std::unique_ptr<CPuzzle> MakeAchievementsScreen() { return std::make_unique<CAchievementsPuzzle>(); }
std::unique_ptr<CButtonBox> MakeAchievementBox() { return std::make_unique<CAchievementBox>(); }
std::unique_ptr<CButtonBox> MakeScoreBox() { return std::make_unique<CScoreBox>(); }

}  // namespace

void RegisterDeskClasses() {
  SetTownDeskCreator(&MakeTownDesk);
  CQuillhavenDesk::AddCodeRequests(GetCodeRequests());
  // The achievements screen and the achievement and score boxes.
  SetGameModeCreator(u"achieve", &MakeAchievementsScreen);
  SetBoxCreator(kAchievementBox, &MakeAchievementBox);
  SetBoxCreator(kScoreBox, &MakeScoreBox);
  CAchievementBox::AddCodeRequests(GetCodeRequests());
  CScoreBox::AddCodeRequests(GetCodeRequests());
}
