#include "desk/RegisterDeskClasses.h"

#include <memory>

#include "desk/QuillhavenDesk.h"
#include "engine/resources/CodeRequests.h"
#include "town/TownDesk.h"

namespace {

std::unique_ptr<ITownDesk> MakeTownDesk(CQuillhaven& town) { return std::make_unique<CQuillhavenDesk>(town); }

}  // namespace

// The achievements screen and the score and achievement boxes take their
// places here as they come.
void RegisterDeskClasses() {
  SetTownDeskCreator(&MakeTownDesk);
  CQuillhavenDesk::AddCodeRequests(GetCodeRequests());
}
