#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/modes/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "tests/support/DemoEnergyDistrict.h"
#include "tests/support/SceneStage.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// The demo's energy and waste district as the fifth level starts it: its
// plots are the ones the district's placement rules name, so each rule can
// be met and broken on the ground the player sees.
namespace {

class EnergyDistrictDemo : public testing::Test {
 protected:
  void SetUp() override {
    stage_.OpenArchives(QH_DEMO_DATA_DIR);
    gVariableStore->SetTag(u"cur_level", 5);
    manager_.LoadScene(u"district2");
    // A district scene loads in the frame after it is asked for.
    manager_.ProcessPendingLoad();
    town_ = dynamic_cast<CQuillhaven*>(gPuzzle);
    ASSERT_NE(town_, nullptr);
  }
  void TearDown() override { manager_.UnloadCurrentScene(); }

  // The facility's verdict on that plot, as the town judges it when the building starts.
  bool WellPlacedOn(std::int32_t structure, std::int32_t id) {
    CLot& lot = *town_->lotsById.at(id);
    lot.StartConstruction(structure);
    town_->UpdateFacilityPlacement(&lot);
    const bool wellPlaced = lot.IsWellPlaced();
    lot.CopyStateFrom(nullptr);
    return wellPlaced;
  }

  SceneStage stage_{2048};
  CSceneManager manager_;
  CQuillhaven* town_ = nullptr;
};

// Beside the plots, the old factory's yard: a works, which no placement
// rule names.
TEST_F(EnergyDistrictDemo, TwelveFacilityPlotsTheRulesNameAnOldFactoryAndNoTraffic) {
  std::set<std::int32_t> facilityIds;
  for (const CLot* lot : town_->lots) {
    if (lot->IsFacility()) {
      facilityIds.insert(lot->LotId());
    }
  }
  EXPECT_EQ(facilityIds, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15}));
  EXPECT_EQ(town_->lots.size(), facilityIds.size() + 1);
  EXPECT_EQ(town_->lotsById.at(8)->GetGroup(), CLot::kOldCoalPlantGroup);
  const CLot& factory = *town_->lotsById.at(kFactoryYard);
  EXPECT_TRUE(factory.IsCommercial());
  EXPECT_EQ(factory.GetGroup(), CLot::kOldIndustryGroup);
  EXPECT_FALSE(factory.IsLocked());
  EXPECT_TRUE(town_->roadPaths.empty());
  EXPECT_TRUE(town_->bikePaths.empty());
}

// Hydro turns beside the river above and at the weir only, wind fails in the
// ridge's lee, and the coal plant's stack shades the solar plots north and
// west of it; a shading neighbour that is empty leaves the sun in.
TEST_F(EnergyDistrictDemo, EachPlacementRuleHoldsOnThePlotsItNames) {
  const struct {
    std::int32_t structure;
    std::int32_t lot;
    bool wellPlaced;
  } cases[] = {
      {kHydroFacility, 0, true},  {kHydroFacility, 4, true},  {kHydroFacility, 15, false},
      {kHydroFacility, 3, false}, {kWindFacility, 2, false},  {kWindFacility, 6, false},
      {kWindFacility, 3, true},   {kSolarFacility, 7, false}, {kSolarFacility, 13, false},
      {kSolarFacility, 0, true},  {kSolarFacility, 2, true},  {kSolarFacility, 15, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WellPlacedOn(c.structure, c.lot), c.wellPlaced) << "structure " << c.structure << " on lot " << c.lot;
  }
}

}  // namespace
