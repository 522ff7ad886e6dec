/*
 * Ties the lot tag, the "quillhaven" game mode and the score box type to small maker functions,
 * each handing back a new object as its engine base class. Registering passes function pointers,
 * so it makes no town object itself.
 */
#include "town/RegisterTownClasses.h"

#include <memory>

#include "engine/modes/GameModes.h"
#include "engine/resources/CodeRequests.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tags.h"
#include "engine/ui/BoxFactory.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/ScoreNotice.h"

namespace {

std::unique_ptr<CSceneObject> MakeLot() { return std::make_unique<CLot>(); }
std::unique_ptr<CPuzzle> MakeTown() { return std::make_unique<CQuillhaven>(); }
// The level script's score notice, until the desk's score box takes its place.
std::unique_ptr<CButtonBox> MakeScoreNotice() { return std::make_unique<CScoreNotice>(); }

}  // namespace

void RegisterTownClasses() {
  SetSceneObjectCreator(kLotTag, &MakeLot);
  SetGameModeCreator(u"quillhaven", &MakeTown);
  SetBoxCreator(kScoreBox, &MakeScoreNotice);
  CQuillhaven::AddCodeRequests(GetCodeRequests());
  CLot::AddCodeRequests(GetCodeRequests());
  // The notice's pictures are named by constants in its class, so they are requested here under
  // its own label.
  GetCodeRequests().AddImages(u"the score notice", {CScoreNotice::kOkImage, CScoreNotice::kOkHoverImage});
}
