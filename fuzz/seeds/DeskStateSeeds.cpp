/*
 * Saves desks in several states through the global variable store and turns each saved state into
 * a seed in the form the desk state target reads. One town serves all seeds and fixes the layout,
 * while each seed gets a desk of its own, so no change carries over to the next. The stage has to
 * begin before the town is made and end after the town is gone.
 */
#include "fuzz/seeds/DeskStateSeeds.h"

#include <cstdint>
#include <functional>
#include <memory>

#include "desk/QuillhavenDesk.h"
#include "engine/script/VariableStore.h"
#include "fuzz/seeds/SeedSink.h"
#include "fuzz/support/DeskStateInput.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"
#include "town/Quillhaven.h"

void DeskStateSeeds(SeedSink& sink) {
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin();
  {
    const auto town = std::make_unique<CQuillhaven>();
    const auto layout = DeskStateLayout(*town);
    const auto seed = [&](const char* name, const std::function<void(CQuillhavenDesk&)>& change) {
      CQuillhavenDesk desk(*town);
      change(desk);
      // Cleared after the change, so that the seed holds what SaveState writes and nothing left
      // from building or changing the desk.
      gVariableStore->Clear();
      desk.SaveState();
      sink.Add(name, BytesOf(DeskStateInputOf(layout)));
      gVariableStore->Clear();
    };
    seed("saved-fresh-desk", [](CQuillhavenDesk&) {});
    seed("saved-district-grids", [](CQuillhavenDesk& desk) {
      desk.SelectTab(kDistrictTab, false);
      desk.ShowGroup(kDistrictTab, kDistrictSmartGridGroup);
      desk.GetTab(kDistrictTab)->scriptDisabled = {95, 97};
      desk.GetTab(kGreenGuideTab)->scriptEnabled = {103, 0};
      desk.GetTab(kGreenGuideTab)->DisableAllButtons();
    });
    // Locked buttons make the structure tab's first overlay list longer than a state.
    seed("saved-long-overlays", [](CQuillhavenDesk& desk) {
      CDeskTab& tab = *desk.GetTab(kStructureTab);
      // Ids 8 to 49, so 42 buttons.
      for (std::int32_t id = 8; id < 50; ++id) {
        tab.DisableButton(id);
        tab.SetButtonState(id, kOverlayLocked);
      }
    });
  }
  stage.End();
  for (const std::u16string_view word : {u"\n", u":", u"-1", u"1:", u"2:", u"10:", u"31:", u"65535"}) {
    sink.Word(word);
  }
  sink.MaxLength(8192);
}
