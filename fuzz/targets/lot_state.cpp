// Lot state strings from data: what a lot keeps in the variable store
// between visits, restored into a lot of the stage and saved again as the
// town does on leaving a district. The round trip: whatever a lot takes from
// the store, saved and restored into a fresh lot, saves the same text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/script/VariableStore.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"
#include "town/Lot.h"

namespace {

constexpr std::int32_t kDistrict = 5;

// The state a fresh lot takes from the store and saves back, as the town does.
std::u16string RestoredAndSaved(bool snapshot) {
  CLot lot;
  lot.RestoreState(kDistrict, snapshot);
  lot.SaveState(kDistrict, snapshot);
  std::u16string saved;
  gVariableStore->GetState(CLot::StateKey(kDistrict, 0, snapshot), &saved);
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin();
  // The store holds what any state holds: at most 255 units.
  gVariableStore->SetState(CLot::StateKey(kDistrict, 0, false), UnitsOf(InputOf(data, size)));
  const std::u16string first = RestoredAndSaved(false);
  const std::u16string second = RestoredAndSaved(false);
  FuzzCheck(second == first, "a lot's saved state restores to the state it was saved from");
  stage.End();
  return 0;
}
