/*
 * Starts a small town with its desk and gives tests short ways to act on it and read the structure
 * tab. Lots are reached by the ids that the district text gives them. Input goes through the desk
 * as mouse positions, while money and saved lot states are written directly, so a test must then
 * let the tab look again.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "desk/QuillhavenDesk.h"
#include "desk/StructureTab.h"
#include "engine/script/VariableStore.h"
#include "tests/support/DeskPictures.h"
#include "tests/support/LotStage.h"
#include "tests/support/TownStage.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// Lot ids of the test district.
enum : std::int32_t {
  kOldHome = 1,
  kEmptyHome = 2,
  kEmptyShop = 3,
  kEmptyNature = 4,
  kEmptyFacility = 5,
  kEmptyDistrict = 6,
  kOldShop = 7,
  kWind = 8,
  kOldFarm = 9,
  kCoalPlant = 10,
  kRecyclingCenter = 11,
};

// Eleven lots in two rows above the desk.
inline std::string TestDistrict() {
  // Each entry gives a lot's id, its place and its state words; occupied lots also name their
  // structure.
  return LotText(kOldHome, 100, 200, "Occupied Residential", "OLD_HOME_1") +
         LotText(kEmptyHome, 160, 200, "Empty Residential") + LotText(kEmptyShop, 220, 200, "Empty Commercial") +
         LotText(kEmptyNature, 280, 200, "Empty Natural") + LotText(kEmptyFacility, 340, 200, "Empty Facility") +
         LotText(kEmptyDistrict, 400, 200, "Empty District") +
         LotText(kOldShop, 100, 300, "Occupied Commercial", "OLD_SHOP_1") +
         LotText(kWind, 160, 300, "Occupied Facility", "WIND_FACILITY") +
         LotText(kOldFarm, 220, 300, "Occupied Residential", "OLD_FARM_1") +
         LotText(kCoalPlant, 280, 300, "Occupied Facility", "OLD_COAL_PLANT") +
         LotText(kRecyclingCenter, 340, 300, "Occupied District", "DISTRICT_RECYCLING_CENTER");
}

class TownDeskTest : public ::testing::Test {
 protected:
  TownDeskTest() : town_(*stage_.Start(TestDistrict(), DeskTestPictures())) {
    desk_ = dynamic_cast<CQuillhavenDesk*>(town_.desk.get());
    EXPECT_NE(desk_, nullptr);
    tab_ = dynamic_cast<CStructureTab*>(desk_->GetTab(kStructureTab));
    EXPECT_NE(tab_, nullptr);
  }

  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }
  void Select(std::int32_t id) { town_.SelectLot(nullptr, id); }
  // The ids of the shown row, in order.
  std::vector<std::int32_t> Row() {
    tab_->MouseOver(0, 0);
    std::vector<std::int32_t> ids;
    for (const DeskRowButton& button : tab_->ShownRow()) {
      ids.push_back(button.id);
    }
    return ids;
  }
  // Presses the button of the shown row where it is drawn; false when the row has none.
  bool Press(std::int32_t id) {
    tab_->MouseOver(0, 0);
    for (const DeskRowButton& button : tab_->ShownRow()) {
      if (button.id == id) {
        // Clicks 20 right of and 15 below the image's corner, so an image at 100, 600 is pressed
        // at 120, 615. The desk's own answer is returned, so a disabled button gives false as
        // well.
        return desk_->ButtonPress(static_cast<std::int16_t>(button.image->position.x + 20),
                                  static_cast<std::int16_t>(button.image->position.y + 15));
      }
    }
    return false;
  }
  // The lot as a saved state gives it.
  void Restore(std::int32_t id, const SavedLot& saved) {
    // The key and RestoreState must be given the same 5 and false, or the lot would look for its
    // state elsewhere.
    gVariableStore->SetState(CLot::StateKey(5, id, false), saved.Text());
    Lot(id).RestoreState(5, false);
  }
  void SetBank(float money, float materials) {
    town_.fvars[fMoney] = money;
    town_.fvars[fMaterials] = materials;
  }
  // Enabled, and the overlay flags.
  std::pair<bool, std::int32_t> State(std::int32_t id) {
    return {tab_->IsButtonEnabled(id), tab_->ButtonState(id)};
  }

  // Must stay declared before town_: members are initialised in this order, and town_ refers to
  // what stage_ starts.
  TownStage stage_;
  CQuillhaven& town_;
  CQuillhavenDesk* desk_ = nullptr;
  CStructureTab* tab_ = nullptr;
};

