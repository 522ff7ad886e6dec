/*
 * Walks the roads, then the bike paths, and starts a vehicle only where none is active; with any
 * road, roadKinds must not be empty.
 */
#include "bench/KeepDriving.h"

#include "engine/scene/Path.h"
#include "town/Quillhaven.h"

void KeepEveryPathDriving(const CQuillhaven& town, std::span<const std::int32_t> roadKinds) {
  for (std::size_t i = 0; i < town.roadPaths.size(); ++i) {
    if (!town.roadPaths[i]->active) {
      town.roadPaths[i]->StartVehicle(roadKinds[i % roadKinds.size()]);
    }
  }
  for (CPath* bikePath : town.bikePaths) {
    if (!bikePath->active) {
      bikePath->StartVehicle(CPath::kBike);
    }
  }
}
