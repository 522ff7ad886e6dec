// Linked into the test programs of the town, the desk, the program and the
// tools: they see the game's classes in the engine's factories, as the program
// and the tools do. The engine's own tests see the engine alone.
#include "desk/RegisterDeskClasses.h"
#include "town/RegisterTownClasses.h"

namespace {

// The factories' tables are made on first use, so this may run before main.
const bool kGameClassesRegistered = [] {
  RegisterTownClasses();
  RegisterDeskClasses();
  return true;
}();

}  // namespace
