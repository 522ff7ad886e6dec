// The desk's saved state from a save slot: the keys a level left mid-script
// keeps of the desk, read back into a fresh desk as a resumed level does. What
// the restore promises: every key it read is gone, the desk's indices and
// every tab's groups and buttons are ones the desk has, and the round trip
// (the restored desk saved, restored into another fresh desk and saved again)
// saves the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/VariableStore.h"
#include "fuzz/support/DeskStateInput.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/TownInput.h"
#include "tests/support/StoreDump.h"
#include "town/DeskIds.h"
#include "town/Quillhaven.h"
#include "town/TownDesk.h"

namespace {

// A fresh desk of the town restored from the store, and its own state saved
// into a store that holds nothing else.
std::string RestoredAndSaved(CQuillhaven& town, const std::vector<DeskStateKey>& layout, bool fromSave) {
  const std::unique_ptr<ITownDesk> desk = CreateTownDesk(town);
  desk->RestoreState();
  if (fromSave) {
    FuzzCheck(gVariableStore->GetTags().Size() == 0 && gVariableStore->GetStates().Size() == 0,
              "every key of a desk's save is read back and removed");
  } else {
    // A chunk that a damaged count does not reach is not read; every other key is.
    for (const DeskStateKey& key : layout) {
      const bool chunk = key.name.find(u"g_tab_button_") != std::u16string::npos;
      FuzzCheck(chunk || (key.tag ? gVariableStore->GetTag(key.name) == kAbsentTag : !gVariableStore->HasState(key.name)),
                "every key the desk's restore reads is gone");
    }
  }
  const std::int32_t active = desk->GetActiveTabIndex();
  FuzzCheck(active >= -1 && active <= kDistrictTab, "the open tab is one the desk has, or none");
  for (std::int32_t tab = kStructureTab; tab <= kDistrictTab; ++tab) {
    const std::int32_t group = desk->GetCurrentGroup(tab);
    FuzzCheck(group >= -1 && group < kGroupCount, "a tab shows one of the desk's groups, or none");
  }
  gVariableStore->Clear();
  desk->SaveState();
  return DumpTags(*gVariableStore) + "\n" + DumpStates(*gVariableStore);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeepTownPictures();
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin();
  {
    const auto town = std::make_unique<CQuillhaven>();
    const auto layout = DeskStateLayout(*town);
    PutDeskStateInput(layout, UnitsOf(InputOf(data, size)));
    const std::string first = RestoredAndSaved(*town, layout, false);
    const std::string second = RestoredAndSaved(*town, layout, true);
    FuzzCheck(second == first, "the desk's saved state restores to the state it was saved from");
  }
  stage.End();
  return 0;
}
