#include "town/RegisterTownClasses.h"

#include <memory>

#include "engine/modes/GameModes.h"
#include "engine/resources/CodeRequests.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tags.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

std::unique_ptr<CSceneObject> MakeLot() { return std::make_unique<CLot>(); }
std::unique_ptr<CPuzzle> MakeTown() { return std::make_unique<CQuillhaven>(); }

}  // namespace

void RegisterTownClasses() {
  SetSceneObjectCreator(kLotTag, &MakeLot);
  SetGameModeCreator(u"quillhaven", &MakeTown);
  CQuillhaven::AddCodeRequests(GetCodeRequests());
  CLot::AddCodeRequests(GetCodeRequests());
}
