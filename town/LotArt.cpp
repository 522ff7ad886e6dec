// The lot's pictures: which files its structure, ground, overlays, highlight
// and scaffolding come from, and how the lot draws and takes clicks.
#include <array>
#include <functional>
#include <string>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/CodeRequests.h"
#include "town/Lot.h"

namespace {

constexpr std::u16string_view kStructureFolder = u"scenes\\structures\\";
constexpr std::u16string_view kUpgradeFolder = u"scenes\\structure_upgrades\\";
constexpr std::u16string_view kPngEnding = u".png";
constexpr std::u16string_view kLightEnding = u"_light";
constexpr std::u16string_view kDarkEnding = u"_dark";
constexpr std::u16string_view kGreenEnding = u"_green.png";
constexpr std::u16string_view kWindVanesEnding = u"_wv_01.png";
constexpr std::u16string_view kRecyclingBins = u"scenes\\structure_upgrades\\Recycle_bin.png";
constexpr std::u16string_view kSmallHydro = u"scenes\\structures\\hydropower_plant_small.png";
constexpr std::u16string_view kBackScaffold = u"scenes\\anim\\backscaff00.png";
constexpr std::u16string_view kFrontScaffold = u"scenes\\anim\\scaff00.png";
constexpr std::u16string_view kRecyclingAnimation = u"scenes\\anim\\recanim01.png";

constexpr float kStructureFramesPerSecond = 10.0f;
constexpr float kScaffoldFramesPerSecond = 10.0f;
constexpr float kRecyclingFramesPerSecond = 7.0f;

// By structure 0 to 58. A whole path is an animated structure's first frame;
// the others are names under the structure folders.
constexpr std::array<std::u16string_view, CLot::kStructureCount + 1> kStructureArt = {
    u"",
    u"old_home_1",          u"old_home_2",         u"old_home_3",         u"old_cottage_1",
    u"old_cottage_2",       u"old_cottage_3",      u"pre_fab_home_1",     u"pre_fab_home_2",
    u"pre_fab_home_3",      u"green_cottage_1",    u"green_cottage_2",    u"green_cottage_3",
    u"old_estate",          u"zero_energy_home",   u"old_farm_1",         u"old_farm_2",
    u"old_farm_3",          u"bio_dynamic_farm_1", u"bio_dynamic_farm_2", u"bio_dynamic_farm_3",
    u"old_bedzed_1",        u"bedzed_1",           u"old_shop_1",         u"old_shop_2",
    u"old_shop_3",          u"old_retail_1",       u"old_retail_2",       u"old_retail_3",
    u"old_industry_1",      u"old_industry_2",     u"old_industry_3",     u"shop_1",
    u"shop_2",              u"shop_3",             u"retail_1",           u"retail_2",
    u"retail_3",            u"industry_1",         u"industry_2",         u"industry_3",
    u"scenes\\anim\\plntsmke01.png",               u"biofuel_facility",   u"scenes\\anim\\hydroplant01.png",
    u"scenes\\anim\\windpow01.png",                u"solar_energy_facility",
    u"park1",               u"park2",              u"park3",              u"rec1",
    u"rec2",                u"rec3",               u"old_home3",          u"old_home4",
    u"old_home5",           u"recycling_center",   u"recycling_center",   u"charging_station",
    u"scenes\\anim\\nuclear_plant_01.png",
};

// The endings of the overlays under the upgrade folder, by slot; the eco
// garden (1), the recycling bins (3) and the ground (5) have files of their own.
constexpr std::array<std::u16string_view, CLot::kOverlaySlots> kOverlayEndings = {
    u"_paint.png", u"", u"_solar.png", u"", u"_green.png", u"", u"_gcp.png", u"_rain.png", u"_bikes.png"};

// By eco-garden variant 0 to 7: six gardens, then the old and the new apartments'.
constexpr std::array<std::u16string_view, CLot::kEcoGardenVariants> kEcoGardenPictures = {
    u"scenes\\structure_upgrades\\eco_garden_1.png",        u"scenes\\structure_upgrades\\eco_garden_2.png",
    u"scenes\\structure_upgrades\\eco_garden_3.png",        u"scenes\\structure_upgrades\\eco_garden_4.png",
    u"scenes\\structure_upgrades\\eco_garden_5.png",        u"scenes\\structure_upgrades\\eco_garden_6.png",
    u"scenes\\structure_upgrades\\old_BEDZED_1_garden.png", u"scenes\\structure_upgrades\\BEDZED_1_garden.png"};

constexpr std::u16string_view kHighlightCommercial = u"scenes\\structures\\lot_highlight_commercial.png";
constexpr std::u16string_view kHighlightResidential = u"scenes\\structures\\lot_highlight_residential.png";
constexpr std::u16string_view kHighlightBrokenLot = u"scenes\\structures\\lot_highlight_broken_lot.png";
constexpr std::u16string_view kHighlightCommercialBig = u"scenes\\structures\\lot_highlight_commercial_big.png";
constexpr std::u16string_view kHighlightApartments = u"scenes\\structures\\lot_highlight_apartments.png";
constexpr std::u16string_view kHighlightFarm = u"scenes\\structures\\lot_highlight_farm.png";

// The paint colours 1 to 5: red, green, blue out of 255.
struct PaintTint {
  float red;
  float green;
  float blue;
};
constexpr std::array<PaintTint, CLot::kColourCount> kPaintTints = {
    {{208, 32, 32}, {32, 208, 32}, {32, 32, 208}, {208, 208, 32}, {235, 158, 206}}};

bool ArchivesHold(std::u16string_view path) { return gArchiveManager != nullptr && gArchiveManager->FileExists(path); }

std::unique_ptr<C2DAnimation> MakeAnimation(std::u16string_view path, std::uint32_t flags, float framesPerSecond) {
  auto animation = std::make_unique<C2DAnimation>();
  animation->flags = flags;
  animation->framesPerSecond = framesPerSecond;
  animation->Load(path);
  animation->SetVisible(true);
  animation->Reset();
  animation->Start();
  return animation;
}

}  // namespace

void CLot::AddCodeRequests(CodeRequests& requests) {
  constexpr std::u16string_view kAsker = u"the lots";
  requests.AddImages(kAsker, {kLotImage, kBarImage, kBarFrameImage, kBrokenGround, kConcreteGround, kNatureGround,
                              kHighlightCommercial, kHighlightResidential, kHighlightBrokenLot, kHighlightCommercialBig,
                              kHighlightApartments, kHighlightFarm});
}

std::u16string_view CLot::StructureArt(std::int32_t structure) {
  if (structure < 0 || structure > kStructureCount) {
    return {};
  }
  return kStructureArt[static_cast<std::size_t>(structure)];
}

void CLot::MakeStructureImage(std::u16string_view path, bool animated) {
  if (animated) {
    structureImage_ = MakeAnimation(path, C2DAnimation::kPlayContinuously, kStructureFramesPerSecond);
  } else {
    structureImage_ = MakeImage(path);
  }
}

void CLot::LoadArt() {
  structureImage_.reset();
  std::u16string file;
  if (stateFlags_[Occupied] && !StructureArt(structure_).empty()) {
    file = IsAnimatedStructure() ? std::u16string(StructureArt(structure_))
                                 : std::u16string(kStructureFolder) + std::u16string(StructureArt(structure_)) +
                                       std::u16string(kPngEnding);
  } else if (IsEmpty() && IsDistrict()) {
    file = stateFlags_[ConcreteLot] ? kConcreteGround : kBrokenGround;
  } else if (IsEmpty() && IsNatural()) {
    file = kNatureGround;
  }
  if (!file.empty()) {
    if (ArchivesHold(file)) {
      stateFlags_[Idle] = true;
      MakeStructureImage(file, IsAnimatedStructure());
    } else {
      // The lot stands without a picture; the data check hears of it.
      ReportAssetProblem(AssetProblem::kMissingFile, file);
    }
  }
  UpdateHighlightImage();
}

void CLot::LoadStructureArt() {
  if (structure_ == 0) {
    return;
  }
  structureImage_.reset();
  const std::u16string art(StructureArt(structure_));
  if (!IsAnimatedStructure()) {
    std::u16string_view suffix;
    if (structureGroup_ == kSolarGroup) {
      suffix = wellPlaced_ ? kLightEnding : kDarkEnding;
    }
    MakeStructureImage(std::u16string(kStructureFolder) + art + std::u16string(suffix) + std::u16string(kPngEnding),
                       false);
  } else if (structureGroup_ == kHydroGroup && !wellPlaced_) {
    MakeStructureImage(kSmallHydro, false);
  } else {
    MakeStructureImage(art, true);
  }
  UpdateHighlightImage();
}

void CLot::LoadGoingGreenPicture() {
  structureImage_ = MakeImage(std::u16string(kUpgradeFolder) + std::u16string(StructureArt(structure_)) +
                              std::u16string(kGreenEnding));
}

void CLot::UpdateHighlightImage() {
  std::u16string_view file = kHighlightResidential;
  if (IsCommercial()) {
    file = kHighlightCommercial;
  } else if (IsDistrict()) {
    file = stateFlags_[ConcreteLot] ? kHighlightCommercialBig : kHighlightBrokenLot;
  } else if (IsNatural()) {
    file = kHighlightBrokenLot;
  }
  if (structureGroup_ == kEcoApartmentsGroup) {
    file = kHighlightApartments;
  } else if (structureGroup_ == kOldFarmGroup || structureGroup_ == kBioDynamicFarmGroup) {
    file = kHighlightFarm;
  }
  highlightImage_->Load(file);
}

void CLot::LoadUpgradeOverlay(std::size_t slot) {
  if (slot >= kOverlaySlots) {
    return;
  }
  C2DObject& overlay = *overlays_[slot];
  if (slot == kEcoGardenSlot) {
    // A garden that was never chosen has no picture.
    if (ecoGardenVariant_ >= 0 && ecoGardenVariant_ < kEcoGardenVariants) {
      overlay.Load(kEcoGardenPictures[static_cast<std::size_t>(ecoGardenVariant_)]);
    }
  } else if (slot == kRecyclingSlot) {
    overlay.Load(kRecyclingBins);
  } else if (!kOverlayEndings[slot].empty()) {
    overlay.Load(std::u16string(kUpgradeFolder) + std::u16string(StructureArt(structure_)) +
                 std::u16string(kOverlayEndings[slot]));
  }
}

void CLot::LoadWindVanes() {
  windVanes_ = MakeAnimation(std::u16string(kUpgradeFolder) + std::u16string(StructureArt(structure_)) +
                                 std::u16string(kWindVanesEnding),
                             C2DAnimation::kPlayContinuously, kStructureFramesPerSecond);
}

void CLot::SetColor(std::int32_t colour) {
  paintColour_ = colour;
  // Only the five paints have a tint.
  if (colour < 1 || colour > kColourCount) {
    return;
  }
  const PaintTint& tint = kPaintTints[static_cast<std::size_t>(colour - 1)];
  overlays_[kPaintSlot]->material.diffuse = {tint.red / 255.0f, tint.green / 255.0f, tint.blue / 255.0f, 1.0f};
}

void CLot::LoadConstructionGround() {
  if (IsDistrict()) {
    overlays_[kGroundSlot]->Load(stateFlags_[ConcreteLot] ? kConcreteGround : kBrokenGround);
  } else if (IsNatural()) {
    overlays_[kGroundSlot]->Load(kNatureGround);
  }
}

void CLot::StartScaffolds() {
  backScaffold_ = MakeAnimation(kBackScaffold, C2DAnimation::kReverseWhenDone, kScaffoldFramesPerSecond);
  frontAnimation_ = MakeAnimation(kFrontScaffold, C2DAnimation::kReverseWhenDone, kScaffoldFramesPerSecond);
}

void CLot::StartRecyclingAnimation() {
  frontAnimation_ = MakeAnimation(kRecyclingAnimation, C2DAnimation::kPlayContinuously, kRecyclingFramesPerSecond);
}

void CLot::RenderCentred(CSceneObject& image, float x, float y, std::uint16_t imageAlpha) const {
  image.RenderAt(x - static_cast<float>(image.width) / 2.0f, y - static_cast<float>(image.height) / 2.0f, 0.0f,
                 imageAlpha);
}

void CLot::Render() {
  const float x = position.x;
  const float y = position.y;
  if (hovered_) {
    RenderCentred(*highlightImage_, x, y, kHalfAlpha);
  } else if (selected_) {
    RenderCentred(*highlightImage_, x, y, kKeepAlpha);
  }
  if (IsIdle() && (stateFlags_[Occupied] || IsDistrict() || IsNatural() || locked_) && structureImage_) {
    const std::int16_t structureAlpha = relocating_ ? kHalfAlpha : kOpaque;
    RenderOverlays(x, y, structureAlpha, 0, structureAlpha);
  }
}

void CLot::RenderOverlays(float x, float y, std::int16_t structureAlpha, std::int16_t, std::int16_t) {
  if (structureImage_) {
    RenderCentred(*structureImage_, x, y, static_cast<std::uint16_t>(structureAlpha));
  }
}

bool CLot::HitTest(std::int16_t x, std::int16_t y, bool, bool) {
  C2DObject* image = lotImage_ ? lotImage_.get() : structureImage_.get();
  if (image == nullptr) {
    return false;
  }
  image->position.x = position.x - static_cast<float>(image->width) / 2.0f;
  image->position.y = position.y - static_cast<float>(image->height) / 2.0f;
  return image->HitTest(x, y, true, false);
}

void CLot::ForEachImage(const std::function<void(C2DObject&)>& call) {
  for (C2DObject* image : {lotImage_.get(), structureImage_.get(), highlightImage_.get(), progressBar_.get(),
                           barFrame_.get(), static_cast<C2DObject*>(windVanes_.get()),
                           static_cast<C2DObject*>(backScaffold_.get()),
                           static_cast<C2DObject*>(frontAnimation_.get())}) {
    if (image != nullptr) {
      call(*image);
    }
  }
  for (const auto& overlay : overlays_) {
    call(*overlay);
  }
}

void CLot::OnLostDevice() {
  ForEachImage([](C2DObject& image) { image.OnLostDevice(); });
}

void CLot::OnResetDevice() {
  ForEachImage([](C2DObject& image) { image.OnResetDevice(); });
}
