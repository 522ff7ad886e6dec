#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/LotStage.h"
#include "tests/support/SeededDraws.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// Which pictures a lot's structure, ground, highlight, lock and work come from.
namespace {

using Flag = CLot::StateFlag;

const std::u16string kStructures = u"scenes\\structures\\";
const std::u16string kUpgrades = u"scenes\\structure_upgrades\\";
const std::u16string kFoliage = u"scenes\\foliage\\";

// The street's lots 1 to 5, then 6 a facility lot with the hydro plant.
std::string ArtLots() { return StreetOfLots() + LotText(6, 850, 300, "Occupied Facility", "HYDRO_FACILITY"); }

ArchiveEntries ArtPictures() {
  ArchiveEntries entries = AnimationFrames(3);
  for (const char16_t* first : {u"scenes\\anim\\hydroplant01.png", u"scenes\\anim\\windpow01.png",
                                u"scenes\\structure_upgrades\\old_shop_1_wv_01.png"}) {
    for (auto& frame : NumberedFrames(first, 3, 16, 16, 0xFF808080)) {
      entries.push_back(std::move(frame));
    }
  }
  for (const std::u16string& path :
       {kStructures + u"solar_energy_facility.png", kStructures + u"solar_energy_facility_light.png",
        kStructures + u"solar_energy_facility_dark.png", kStructures + u"hydropower_plant_small.png",
        kStructures + u"park1.png", kFoliage + u"broken_lot.png", kFoliage + u"nature_lot_a.png",
        kFoliage + u"nature_lot_b.png", kUpgrades + u"old_home_1_green.png", kUpgrades + u"old_shop_1_green.png",
        kStructures + u"bio_dynamic_farm_1.png"}) {
    entries.push_back({path, SolidPng(16, 16, 0xFF808080)});
  }
  return entries;
}

class LotArtTest : public ::testing::Test {
 protected:
  CQuillhaven& Start() { return stage_.Start(ArtLots(), ArtPictures()); }
  CLot& Lot(std::int32_t id) { return stage_.Lot(id); }
  static std::u16string PictureOf(const CLot& lot) {
    return lot.StructureImage() != nullptr ? lot.StructureImage()->name : u"none";
  }

  LotStage stage_;
};

// Solar plants are light or dark by their placement, the hydro plant small
// when badly placed; the plants that move are animations.
TEST_F(LotArtTest, TheFacilitiesPicturesFollowTheirPlacement) {
  Start();
  const struct {
    std::int32_t structure;
    bool wellPlaced;
    std::u16string picture;
    bool animated;
  } cases[] = {
      {45, true, kStructures + u"solar_energy_facility_light.png", false},
      {45, false, kStructures + u"solar_energy_facility_dark.png", false},
      {43, true, u"scenes\\anim\\hydroplant01.png", true},
      {43, false, kStructures + u"hydropower_plant_small.png", false},
      {44, true, u"scenes\\anim\\windpow01.png", true},
      {44, false, u"scenes\\anim\\windpow01.png", true},
  };
  for (const auto& c : cases) {
    SavedLot saved = Saved(c.structure, {Flag::Occupied, Flag::Facility, Flag::Idle});
    saved.wellPlaced = c.wellPlaced;
    const CLot& lot = stage_.Restored(6, saved.Text());
    EXPECT_EQ(ToUtf8(PictureOf(lot)), ToUtf8(c.picture)) << c.structure;
    const auto* animation = dynamic_cast<const C2DAnimation*>(lot.StructureImage());
    ASSERT_EQ(animation != nullptr, c.animated) << c.structure;
    if (animation != nullptr) {
      EXPECT_EQ(animation->flags, C2DAnimation::kPlayContinuously);
      EXPECT_EQ(animation->framesPerSecond, 10.0f);
      EXPECT_EQ(animation->FrameCount(), 3);
      EXPECT_EQ(animation->State(), C2DAnimation::kForward);
    }
  }
  // Built anywhere, the solar plant shows its plain picture until the town places it.
  Lot(5).StartConstruction(45);
  EXPECT_EQ(PictureOf(Lot(5)), kStructures + u"solar_energy_facility.png");
}

// The scaffolds play up and down once at 10 frames a second; an upgrade's
// recycling plays on at 7, the wind vanes at 10.
TEST_F(LotArtTest, TheWorksAnimationsPlayAsTheyShould) {
  Start();
  Lot(5).StartConstruction(1);
  for (const C2DAnimation* scaffold : {Lot(5).BackScaffold(), Lot(5).FrontAnimation()}) {
    ASSERT_NE(scaffold, nullptr);
    EXPECT_EQ(scaffold->flags, C2DAnimation::kReverseWhenDone);
    EXPECT_EQ(scaffold->framesPerSecond, 10.0f);
    EXPECT_EQ(scaffold->FrameCount(), 3);
    EXPECT_EQ(scaffold->State(), C2DAnimation::kForward);
  }
  EXPECT_EQ(Lot(5).BackScaffold()->name, u"scenes\\anim\\backscaff00.png");
  // Up and down again, and gone, while the work goes on.
  LotStage::Run(Lot(5), 1.0f, 0.1f);
  EXPECT_EQ(Lot(5).BackScaffold(), nullptr);
  EXPECT_EQ(Lot(5).FrontAnimation(), nullptr);
  EXPECT_TRUE(Lot(5).IsUnderConstruction());
  Lot(4).StartUpgrade(CLot::kWindVanes, 0);
  const C2DAnimation* recycling = Lot(4).FrontAnimation();
  ASSERT_NE(recycling, nullptr);
  EXPECT_EQ(recycling->name, u"scenes\\anim\\recanim01.png");
  EXPECT_EQ(recycling->flags, C2DAnimation::kPlayContinuously);
  EXPECT_EQ(recycling->framesPerSecond, 7.0f);
  const C2DAnimation* vanes = Lot(4).WindVanes();
  ASSERT_NE(vanes, nullptr);
  EXPECT_EQ(vanes->name, kUpgrades + u"old_shop_1_wv_01.png");
  EXPECT_EQ(vanes->flags, C2DAnimation::kPlayContinuously);
  EXPECT_EQ(vanes->framesPerSecond, 10.0f);
}

// Both going greens end with the green picture in place of the structure's.
TEST_F(LotArtTest, GoingGreenEndsWithTheGreenPicture) {
  Start();
  for (const auto& [id, upgrade, picture] :
       {std::tuple{1, CLot::kResidentialGoingGreen, kUpgrades + u"old_home_1_green.png"},
        std::tuple{4, CLot::kCommercialGoingGreen, kUpgrades + u"old_shop_1_green.png"}}) {
    Lot(id).StartUpgrade(upgrade, 0);
    EXPECT_EQ(Lot(id).OverlayImage(CLot::kGoingGreenSlot)->name, picture);
    LotStage::Run(Lot(id), 6.0f);
    EXPECT_TRUE(Lot(id).IsGoingGreen());
    EXPECT_EQ(PictureOf(Lot(id)), picture);
  }
}

// Wild ground grows back after a demolition as the district's visits have grown it.
TEST_F(LotArtTest, WildGroundAfterADemolitionFollowsTheVisits) {
  CQuillhaven& town = Start();
  const struct {
    std::int32_t visits;
    std::u16string ground;
  } cases[] = {{0, kFoliage + u"nature_lot.png"},   {1, kFoliage + u"nature_lot_a.png"},
               {2, kFoliage + u"nature_lot_b.png"}, {3, kFoliage + u"nature_lot_b.png"},
               {4, kFoliage + u"nature_lot.png"}};
  for (const auto& c : cases) {
    town.ivars[iDistrictVisits] = c.visits;
    CLot& lot = stage_.Restored(3, Saved(46, {Flag::Occupied, Flag::Natural, Flag::Idle}).Text());
    EXPECT_EQ(PictureOf(lot), kStructures + u"park1.png");
    lot.StartDemolition();
    LotStage::Run(lot, 5.0f);
    EXPECT_TRUE(lot.IsEmpty());
    EXPECT_EQ(ToUtf8(PictureOf(lot)), ToUtf8(c.ground)) << c.visits;
    EXPECT_EQ(lot.HighlightImage()->name, kStructures + u"lot_highlight_broken_lot.png");
  }
}

TEST_F(LotArtTest, TheHighlightFollowsTheKindAndTheFarmsAndApartments) {
  Start();
  const std::u16string highlight = kStructures + u"lot_highlight_";
  const struct {
    std::int32_t structure;
    Flag kind;
    bool concrete;
    std::u16string_view picture;
  } cases[] = {
      {1, Flag::Residential, false, u"residential.png"}, {23, Flag::Commercial, false, u"commercial.png"},
      {55, Flag::District, true, u"commercial_big.png"}, {55, Flag::District, false, u"broken_lot.png"},
      {46, Flag::Natural, false, u"broken_lot.png"},      {15, Flag::Residential, false, u"farm.png"},
      {18, Flag::Residential, false, u"farm.png"},        {22, Flag::Residential, false, u"apartments.png"},
      {21, Flag::Residential, false, u"residential.png"}, {43, Flag::Facility, false, u"residential.png"},
  };
  for (const auto& c : cases) {
    std::vector<Flag> flags = {Flag::Occupied, c.kind, Flag::Idle};
    if (c.concrete) {
      flags.push_back(Flag::ConcreteLot);
    }
    EXPECT_EQ(stage_.Restored(6, Saved(c.structure, flags).Text()).HighlightImage()->name,
              highlight + std::u16string(c.picture))
        << c.structure;
  }
  // A farm built on an empty lot takes the farm's highlight at once.
  Lot(5).StartConstruction(18);
  EXPECT_EQ(Lot(5).HighlightImage()->name, highlight + u"farm.png");
}

// A locked lot looks closed: broken ground for homes and nature, concrete for
// shops; a facility or district lot keeps its picture.
TEST_F(LotArtTest, ALockedLotLooksClosedByItsKind) {
  Start();
  const std::u16string highlight = kStructures + u"lot_highlight_";
  const struct {
    std::int32_t lot;
    std::u16string picture;
    std::u16string_view glow;
  } cases[] = {
      {1, kFoliage + u"broken_lot.png", u"broken_lot.png"},
      {5, kFoliage + u"broken_lot.png", u"broken_lot.png"},
      {3, kFoliage + u"broken_lot.png", u"broken_lot.png"},
      {4, std::u16string(CLot::kConcreteGround), u"commercial_big.png"},
      {6, u"scenes\\anim\\hydroplant01.png", u"broken_lot.png"},
      {2, std::u16string(CLot::kConcreteGround), u"broken_lot.png"},
  };
  for (const auto& c : cases) {
    CLot& lot = Lot(c.lot);
    lot.SetLockLot(true);
    EXPECT_TRUE(lot.IsLocked());
    EXPECT_EQ(ToUtf8(PictureOf(lot)), ToUtf8(c.picture)) << c.lot;
    EXPECT_EQ(lot.HighlightImage()->name, highlight + std::u16string(c.glow)) << c.lot;
    // Unlocking only lifts the mark.
    lot.SetLockLot(false);
    EXPECT_FALSE(lot.IsLocked());
    EXPECT_EQ(ToUtf8(PictureOf(lot)), ToUtf8(c.picture)) << c.lot;
  }
}

// The apartments have gardens of their own; any other home one of six, drawn.
TEST_F(LotArtTest, TheEcoGardenIsTheApartmentsOwnOrADrawnOne) {
  Start();
  const struct {
    std::int32_t structure;
    std::int32_t draw;
    std::int32_t variant;
  } cases[] = {{21, 0, 6}, {22, 0, 7}, {1, 0, 0}, {7, 4, 4}, {15, 5, 5}};
  for (const auto& c : cases) {
    CLot& lot = stage_.Restored(1, Saved(c.structure, {Flag::Occupied, Flag::Residential, Flag::Idle}).Text());
    SeedForDraws({{6, c.draw}});
    lot.StartUpgrade(CLot::kEcoGardens, 0);
    EXPECT_EQ(lot.GetEcoGardenVariant(), c.variant) << c.structure;
    lot.CancelAction();
  }
}

// A picture that is not there leaves the lot without one, and everything
// that uses the structure picture copes.
TEST_F(LotArtTest, AMissingPictureLeavesTheLotWithoutOne) {
  Start();
  CLot& lot = Lot(5);
  lot.StartConstruction(9);
  EXPECT_EQ(lot.StructureImage(), nullptr);
  lot.Update(0.25f);
  lot.Render();
  EXPECT_TRUE(lot.HitTest(700, 300, true, false));
  LotStage::Run(lot, 8.0f);
  lot.Render();
  lot.StartUpgrade(CLot::kResidentialGoingGreen, 0);
  LotStage::Run(lot, 6.0f);
  EXPECT_EQ(lot.StructureImage(), nullptr);
  EXPECT_TRUE(lot.GetUpgradeFlags()[CLot::kResidentialGoingGreen]);
  lot.OnLostDevice();
  lot.OnResetDevice();
  // An upgrade past the last one starts nothing.
  const std::u16string before = lot.StateString();
  const std::size_t heard = stage_.desk.log.size();
  lot.StartUpgrade(13, 0);
  lot.StartUpgrade(-1, 0);
  EXPECT_EQ(lot.StateString(), before);
  EXPECT_EQ(stage_.desk.log.size(), heard);
  EXPECT_EQ(lot.FrontAnimation(), nullptr);
}

// The editor's copy takes the other lot's state and structure and a free id.
TEST_F(LotArtTest, AnEditorsCopyTakesTheFirstFreeId) {
  Start();
  EXPECT_TRUE(Lot(1).IsLotIdTaken(4));
  EXPECT_FALSE(Lot(1).IsLotIdTaken(1));
  EXPECT_FALSE(Lot(1).IsLotIdTaken(7));
  CLot copy;
  copy.CopyFrom(Lot(4));
  EXPECT_EQ(copy.LotId(), 0);
  EXPECT_EQ(copy.GetStructure(), 23);
  EXPECT_EQ(copy.GetStateFlags(), Lot(4).GetStateFlags());
  EXPECT_EQ(copy.position.x, 550.0f);
  ASSERT_NE(copy.StructureImage(), nullptr);
  EXPECT_EQ(copy.StructureImage()->name, kStructures + u"old_shop_1.png");
}

}  // namespace
