// The level save from data: a store of any tags and states (as a damaged or
// foreign profile slot holds them) with the campaign's restore flag, resumed
// by a town as the constructor does. The restore keeps its promises (a
// playable district, known pop-up kinds, script opcodes and arrow kinds,
// finite reals), and the round trip: what a town resumed from a save saves
// again is that save, but for the goals, which every start adjusts to the
// town (the goals left with them).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/StoreInput.h"
#include "fuzz/support/TownInput.h"
#include "town/Quillhaven.h"

namespace {

bool KnownPopups(const PopupList& list) {
  for (const PopupRecord& record : list) {
    const bool known = (record.kind >= kEnvironmentPopup && record.kind <= kMaterialsPopup) ||
                       (record.kind >= kMoneyNumberPopup && record.kind <= kMaterialsNumberPopup);
    if (!known || !std::isfinite(record.x) || !std::isfinite(record.timeToLive)) {
      return false;
    }
  }
  return true;
}

void CheckResumed(const CQuillhaven& town) {
  FuzzCheck(town.ivars[iDistrict] >= 0 && town.ivars[iDistrict] < kDistrictCount,
            "the level plays one of the nine districts");
  for (const float value : town.fvars) {
    FuzzCheck(std::isfinite(value), "every real of the bank is finite");
  }
  for (const PopupList* list : {&town.environmentPopups, &town.happinessPopups, &town.numberPopups,
                                &town.environmentPopupQueue, &town.happinessPopupQueue}) {
    FuzzCheck(KnownPopups(*list), "every pop-up is of a known kind at a finite place");
  }
  for (const auto& command : town.script) {
    FuzzCheck(command->opcode >= 0 && command->opcode < ScriptCommand::kOpcodeCount,
              "every command has an opcode the script runs");
  }
  for (const auto& [id, kind] : town.arrowKinds) {
    FuzzCheck(kind >= 0 && kind < CQuillhaven::kArrowKindCount && town.arrowPointers.contains(id),
              "every arrow has a kind and its picture");
  }
}

// The store without what a start changes (the goals and the goals left), in
// the order of its names: a restore that takes its keys out and a save that
// puts them back leave them elsewhere in the store, which no reader minds.
std::u16string WithoutGoals(const CVariableStore& store) {
  std::vector<std::u16string> lines;
  for (const auto& tag : store.GetTags()) {
    if (tag.name.find(u"goal") == std::u16string::npos && tag.name != u"0_g_var_i_3") {
      lines.push_back(tag.name + FormatW(u"#%d", tag.value));
    }
  }
  for (const auto& state : store.GetStates()) {
    if (state.name.find(u"goal") == std::u16string::npos) {
      lines.push_back(state.name + u"=" + state.value);
    }
  }
  std::sort(lines.begin(), lines.end());
  std::u16string kept;
  for (const std::u16string& line : lines) {
    kept += line + u"\n";
  }
  return kept;
}

// A town resumed from the store, checked, and left: the store then holds its save.
void ResumeAndLeave() {
  const auto town = std::make_unique<CQuillhaven>();
  CheckResumed(*town);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeepTownPictures();
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin();
  FillStore(*gVariableStore, UnitsOf(InputOf(data, size)));
  gVariableStore->SetTag(u"campaign_restore_game", 1);
  gVariableStore->RemoveTag(u"sandbox_mode");
  ResumeAndLeave();
  const std::u16string first = WithoutGoals(*gVariableStore);
  ResumeAndLeave();
  FuzzCheck(WithoutGoals(*gVariableStore) == first, "a resumed level saves the save it was resumed from");
  stage.End();
  return 0;
}
