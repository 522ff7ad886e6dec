// Slot files from data: the player name as the profile boxes read it, the
// whole load, and the round trip: whatever loads, saved again, loads again to
// the same tags, states and player name. Each input is tried with and
// without a current player name, since a file without a 'NAME' record keeps
// the current one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/script/VariableStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::int16_t kSlot = 1;

struct SlotContents {
  std::string tags;
  std::string states;
  std::u16string playerName;
};

SlotContents ContentsOf(const CVariableStore& store) { return {DumpTags(store), DumpStates(store), gPlayerName}; }

bool operator==(const SlotContents& a, const SlotContents& b) {
  return a.tags == b.tags && a.states == b.states && a.playerName == b.playerName;
}

const TempDir& SlotHome() {
  static const TempDir& folder = []() -> const TempDir& {
    const TempDir& made = *new TempDir;
    ::setenv("XDG_DATA_HOME", made.Path().c_str(), 1);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TempDir& home = SlotHome();
  const std::vector<std::uint8_t> bytes(data, data + size);
  for (const std::u16string_view currentName : {std::u16string_view(), std::u16string_view(u"Mayor")}) {
    home.Write("Quorvale Files/slot1.qvf", bytes);
    std::u16string listedName;
    FuzzCheck(GetSaveSlotPlayerName(kSlot, listedName) && listedName.size() < kPlayerNameUnits,
              "a readable file gives a name that fits its record");
    gPlayerName = currentName;
    CVariableStore loaded;
    if (!loaded.LoadSlot(kSlot)) {
      FuzzCheck(gPlayerName == currentName && loaded.GetTags().Size() == 0 && loaded.GetStates().Size() == 0,
                "a failed load changes nothing");
      continue;
    }
    const SlotContents contents = ContentsOf(loaded);
    FuzzCheck(loaded.SaveSlot(kSlot), "what loads saves again");
    gPlayerName = currentName;
    CVariableStore reloaded;
    FuzzCheck(reloaded.LoadSlot(kSlot), "what the game wrote loads again");
    FuzzCheck(ContentsOf(reloaded) == contents, "a saved slot loads to the contents it was saved from");
    if (!contents.playerName.empty()) {
      FuzzCheck(GetSaveSlotPlayerName(kSlot, listedName) && listedName == contents.playerName,
                "the profile boxes read the name that was saved");
    }
  }
  gPlayerName.clear();
  return 0;
}
