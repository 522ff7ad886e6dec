/*
 * Holds one process-wide creator function and makes each desk through it.
 */
#include "town/TownDesk.h"

#include <utility>

namespace {

// Returns a reference so SetTownDeskCreator can replace the stored pointer.
TownDeskCreator& DeskCreator() {
  static TownDeskCreator creator = nullptr;
  return creator;
}

}  // namespace

std::unique_ptr<ITownDesk> CreateTownDesk(CQuillhaven& town) {
  return DeskCreator() != nullptr ? DeskCreator()(town) : nullptr;
}

TownDeskCreator SetTownDeskCreator(TownDeskCreator creator) { return std::exchange(DeskCreator(), creator); }
