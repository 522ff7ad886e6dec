// The lot's pictures: which files its structure, ground, overlays, highlight,
// scaffolding and lock come from, and what the data check asks for of them.
#include <array>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/WideText.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

// Turns a lot's structure, group, kind flags and placement into picture files and loads them into
// the images the lot holds. LoadArt and LoadStructureArt choose the main picture, hand it to
// MakeStructureImage, which replaces structureImage_ or leaves it null, and then choose the
// highlight anew. An upgrade goes from its number to an overlay slot and from there to a file
// ending, with the tint put on after a paint is loaded. The loaders read structure_,
// structureGroup_ and the flags as they stand, so these must be set first. AddCodeRequests names
// the same files without a lot, and has to be kept in step with the loaders.
constexpr std::u16string_view kStructureFolder = u"scenes\\structures\\";
constexpr std::u16string_view kUpgradeFolder = u"scenes\\structure_upgrades\\";
constexpr std::u16string_view kPngEnding = u".png";
// Only the solar facility has these placement endings. They go between the art name and
// kPngEnding, while the green and wind-vane endings below already carry the file type.
constexpr std::u16string_view kLightEnding = u"_light";
constexpr std::u16string_view kDarkEnding = u"_dark";
constexpr std::u16string_view kGreenEnding = u"_green.png";
constexpr std::u16string_view kWindVanesEnding = u"_wv_01.png";
constexpr std::u16string_view kRecyclingBins = u"scenes\\structure_upgrades\\Recycle_bin.png";
// A still picture that stands in for the animated plant when a hydro plant is badly placed.
constexpr std::u16string_view kSmallHydro = u"scenes\\structures\\hydropower_plant_small.png";
// The first of these two belongs to one visit of the district, the second to two or three.
constexpr std::u16string_view kNatureGroundA = u"scenes\\foliage\\nature_lot_a.png";
constexpr std::u16string_view kNatureGroundB = u"scenes\\foliage\\nature_lot_b.png";
// Each of these three names the first frame of an animation, and is therefore loaded through
// MakeAnimation.
constexpr std::u16string_view kBackScaffold = u"scenes\\anim\\backscaff00.png";
constexpr std::u16string_view kFrontScaffold = u"scenes\\anim\\scaff00.png";
constexpr std::u16string_view kRecyclingAnimation = u"scenes\\anim\\recanim01.png";

// The wind vanes turn at this rate too.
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

// The structures whose residential and commercial upgrades the desk offers
// (groups 0 to 8 but the zero-energy home, and 9 to 14), and those of them
// that are old enough to go green.
bool HasResidentialUpgrades(std::int32_t group) {
  return group >= CLot::kOldHomeGroup && group <= CLot::kEcoApartmentsGroup && group != CLot::kZeroEnergyHomeGroup;
}
bool HasCommercialUpgrades(std::int32_t group) { return group >= CLot::kOldShopGroup && group <= CLot::kIndustryGroup; }

// Without an archive manager each file counts as missing, so LoadArt then reports a problem
// instead of loading.
bool ArchivesHold(std::u16string_view path) { return gArchiveManager != nullptr && gArchiveManager->FileExists(path); }

// Structure 1 with the solar ending gives scenes\structure_upgrades\old_home_1_solar.png. It suits
// only structures whose art is a bare name: an animated structure's whole path would end up behind
// the folder, and structure 0 would leave the ending alone.
std::u16string UpgradePicture(std::int32_t structure, std::u16string_view ending) {
  return std::u16string(kUpgradeFolder) + std::u16string(CLot::StructureArt(structure)) + std::u16string(ending);
}

}  // namespace

// Needs no lot: it goes through what any lot could come to show, first the fixed files, then those
// whose names are built from a structure. A file that a loader can choose but that is not named
// here goes unasked for.
void CLot::AddCodeRequests(CodeRequests& requests) {
  constexpr std::u16string_view kAsker = u"the lots";
  requests.AddImages(kAsker, {kLotImage, kBarImage, kBarFrameImage, kBrokenGround, kConcreteGround, kNatureGround,
                              kNatureGroundA, kNatureGroundB, kSmallHydro, kRecyclingBins, kHighlightCommercial,
                              kHighlightResidential, kHighlightBrokenLot, kHighlightCommercialBig,
                              kHighlightApartments, kHighlightFarm, kBackScaffold, kFrontScaffold,
                              kRecyclingAnimation});
  for (const std::u16string_view garden : kEcoGardenPictures) {
    requests.AddImages(kAsker, {garden});
  }
  // Variants count from 1, and each kind has its own number of them.
  for (std::int32_t kind = 0; kind < kPeopleKinds; ++kind) {
    for (std::int32_t variant = 1; variant <= PeopleVariants(kind); ++variant) {
      requests.AddImages(kAsker, {PeopleFirstFrame(kind, variant)});
    }
  }
  for (std::int32_t structure = 1; structure <= kStructureCount; ++structure) {
    const std::int32_t group = StructureGroup(structure);
    requests.AddImages(kAsker, {ConstructionArt(structure)});
    // The solar facility is asked for three times in all: the plain picture above, which LoadArt
    // uses, and the two that LoadStructureArt picks by placement.
    if (group == kSolarGroup) {
      for (const std::u16string_view placement : {kLightEnding, kDarkEnding}) {
        requests.AddImages(kAsker, {std::u16string(kStructureFolder) + std::u16string(StructureArt(structure)) +
                                    std::u16string(placement) + std::u16string(kPngEnding)});
      }
    }
    const bool old = IsOldGroup(group);
    const bool farm = group == kOldFarmGroup || group == kBioDynamicFarmGroup;
    if (HasResidentialUpgrades(group)) {
      // Only slots whose file name holds the structure are listed. The eco gardens and recycling
      // bins look the same on different structures, so their files were asked for once above.
      for (const std::size_t slot : {kSolarSlot, kPaintSlot, kRainSlot}) {
        requests.AddImages(kAsker, {UpgradePicture(structure, kOverlayEndings[slot])});
      }
      if (farm) {
        requests.AddImages(kAsker, {UpgradePicture(structure, kOverlayEndings[kGreencultureSlot])});
      }
    }
    if (HasCommercialUpgrades(group)) {
      for (const std::size_t slot : {kSolarSlot, kPaintSlot, kBikesSlot}) {
        requests.AddImages(kAsker, {UpgradePicture(structure, kOverlayEndings[slot])});
      }
      // The vanes have no overlay slot, so their first frame is asked for by its own ending.
      requests.AddImages(kAsker, {UpgradePicture(structure, kWindVanesEnding)});
    }
    // Being old is not enough: the coal plant's group is old but has neither kind of upgrade, so
    // no green picture is asked for it.
    if (old && (HasResidentialUpgrades(group) || HasCommercialUpgrades(group))) {
      requests.AddImages(kAsker, {UpgradePicture(structure, kGreenEnding)});
    }
  }
}

// The view points into a constant table and stays valid for the whole run. Number 0 is allowed and
// finds the empty first entry.
std::u16string_view CLot::StructureArt(std::int32_t structure) {
  if (structure < 0 || structure > kStructureCount) {
    return {};
  }
  return kStructureArt[static_cast<std::size_t>(structure)];
}

// Structure 23 gives scenes\structures\old_shop_1.png, while 41 gives its table entry as it is,
// since that is already a path. Placement plays no part here, so the solar facility gets its plain
// picture.
std::u16string CLot::ConstructionArt(std::int32_t structure) {
  const std::u16string_view art = StructureArt(structure);
  if (art.empty() || IsAnimated(structure)) {
    return std::u16string(art);
  }
  return std::u16string(kStructureFolder) + std::u16string(art) + std::u16string(kPngEnding);
}

// The caller owns the result, already running. It is never null, even when nothing could be
// loaded, so a caller who cares has to look at its tiles, as MakeStructureImage does.
std::unique_ptr<C2DAnimation> CLot::MakeAnimation(std::u16string_view path, std::uint32_t flags,
                                                  float framesPerSecond, std::uint16_t loops) {
  auto animation = std::make_unique<C2DAnimation>();
  animation->flags = flags;
  animation->framesPerSecond = framesPerSecond;
  animation->loops = loops;
  animation->Load(path);
  animation->SetVisible(true);
  animation->Reset();
  animation->Start();
  return animation;
}

// The flag has to fit the path: true for the first frame of an animation, false for a single
// picture. Callers may pass true only with an animated structure's own art.
void CLot::MakeStructureImage(std::u16string_view path, bool animated) {
  // The old picture goes before anything is loaded, so an empty path or a failed load leaves the
  // lot with none. Pointers got earlier from StructurePicture or StructureImage dangle from here
  // on.
  structureImage_.reset();
  if (path.empty()) {
    return;
  }
  std::unique_ptr<C2DObject> image;
  if (animated) {
    image = MakeAnimation(path, C2DAnimation::kPlayContinuously, kStructureFramesPerSecond);
  } else {
    image = MakeImage(path);
  }
  // A picture that is not there (the loader reports it) leaves the lot without one, not with an empty one.
  if (image->HasTiles()) {
    structureImage_ = std::move(image);
  }
}

// A standing structure wins over any ground. An empty residential, commercial or facility lot has
// no ground file and ends with a null structure picture; only its highlight is loaded.
void CLot::LoadArt() {
  structureImage_.reset();
  std::u16string file;
  if (stateFlags_[Occupied]) {
    file = ConstructionArt(structure_);
  } else if (IsEmpty() && IsDistrict()) {
    // The district flag is tested before the natural one, so a lot with both shows the district's
    // ground.
    file = stateFlags_[ConcreteLot] ? kConcreteGround : kBrokenGround;
  } else if (IsEmpty() && IsNatural()) {
    file = kNatureGround;
  }
  if (!file.empty()) {
    // Testing the archives first lets the problem be reported with its full path, and the loader
    // is not called for a file that is not there.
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

// Differs from LoadArt in that placement counts. SetWellPlaced only stores its flag, so this has
// to run afterwards for the new placement to show. With no structure the present picture stays,
// whatever it is.
void CLot::LoadStructureArt() {
  if (structure_ == 0) {
    return;
  }
  const std::u16string art(StructureArt(structure_));
  if (!IsAnimatedStructure()) {
    std::u16string_view suffix;
    // A well placed solar facility loads solar_energy_facility_light.png, a badly placed one the
    // dark picture; other still structures keep an empty suffix.
    if (structureGroup_ == kSolarGroup) {
      suffix = wellPlaced_ ? kLightEnding : kDarkEnding;
    }
    MakeStructureImage(std::u16string(kStructureFolder) + art + std::u16string(suffix) + std::u16string(kPngEnding),
                       false);
  } else if (structureGroup_ == kHydroGroup && !wellPlaced_) {
    // Loaded as a still although the structure itself counts as animated, so IsAnimatedStructure
    // does not tell which type of image the lot holds.
    MakeStructureImage(kSmallHydro, false);
  } else {
    MakeStructureImage(art, true);
  }
  UpdateHighlightImage();
}

// The green picture takes the place of the structure's own, and the highlight stays because the
// group has not changed. A structure without a green file is left with no picture, since the old
// one is dropped first.
void CLot::LoadGoingGreenPicture() { MakeStructureImage(UpgradePicture(structure_, kGreenEnding), false); }

// No visits, no owner and four visits or more all give the plain ground; 1 gives the first grown
// picture, 2 and 3 the second.
void CLot::LoadNatureGroundAfterVisits() {
  const std::int32_t visits = owner_ != nullptr ? owner_->GetDistrictVisitCount() : 0;
  std::u16string_view ground = kNatureGround;
  if (visits == 1) {
    ground = kNatureGroundA;
  } else if (visits == 2 || visits == 3) {
    ground = kNatureGroundB;
  }
  MakeStructureImage(ground, false);
}

// Two choices in turn: the first by the lot's kind, the second by its group, which overrides the
// first. A facility keeps the residential highlight it starts with. Of the apartments only the eco
// group has a highlight of its own; the old apartments keep the one of their kind.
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

// Unlocking clears the flag and no more: the closed look stays until one of the loaders builds the
// structure picture and the highlight again.
void CLot::SetLockLot(bool lock) {
  DebugLog(u"CLot::SetLockLot");
  locked_ = lock;
  if (!lock) {
    return;
  }
  // A closed plot: broken ground for homes and nature, concrete for shops; a
  // facility or district lot keeps its picture.
  if (IsResidential() || IsNatural()) {
    MakeStructureImage(kBrokenGround, false);
  } else if (IsCommercial()) {
    MakeStructureImage(kConcreteGround, false);
  }
  // Set directly, because UpdateHighlightImage would choose by kind and group and give a closed
  // farm, say, its farm highlight.
  highlightImage_->Load(IsCommercial() ? kHighlightCommercialBig : kHighlightBrokenLot);
}

// A slot past the end is an expected argument, since UpgradeSlot answers so for the wind vanes,
// and nothing is loaded. The ground slot has no ending and is left alone too;
// LoadConstructionGround fills it.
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
    // The file depends on the structure, so overlays loaded for an earlier structure must be
    // loaded again once structure_ changes.
    overlay.Load(UpgradePicture(structure_, kOverlayEndings[slot]));
  }
}

// Residential and commercial upgrades of the same sort share a slot: 4 and 9 both give the paint
// slot, 0 and 7 the going-green slot. This works because a lot takes upgrades of one kind only.
std::size_t CLot::UpgradeSlot(std::int32_t upgrade) {
  // The wind vanes are an animation of their own.
  static constexpr std::array<std::size_t, kUpgradeCount> kSlots = {
      kGoingGreenSlot, kSolarSlot,     kEcoGardenSlot, kGreencultureSlot, kPaintSlot, kRecyclingSlot, kRainSlot,
      kGoingGreenSlot, kSolarSlot,     kPaintSlot,     kRecyclingSlot,    kBikesSlot, kOverlaySlots};
  if (upgrade < 0 || upgrade >= static_cast<std::int32_t>(kUpgradeCount)) {
    return kOverlaySlots;
  }
  return kSlots[static_cast<std::size_t>(upgrade)];
}

// The vanes are taken out first, since their slot number would make LoadUpgradeOverlay do nothing.
void CLot::LoadUpgradePicture(std::int32_t upgrade) {
  if (upgrade == kWindVanes) {
    LoadWindVanes();
    return;
  }
  const std::size_t slot = UpgradeSlot(upgrade);
  LoadUpgradeOverlay(slot);
  // Testing the slot rather than the upgrade number covers both thermal paints. The colour comes
  // from paintColour_, which must therefore be set before this call.
  if (slot == kPaintSlot) {
    SetColor(paintColour_);
  }
}

// Replaces any vanes already turning, so they begin again at the first frame. Unlike the structure
// picture, the animation is kept even if it has no tiles.
void CLot::LoadWindVanes() {
  windVanes_ = MakeAnimation(UpgradePicture(structure_, kWindVanesEnding), C2DAnimation::kPlayContinuously,
                             kStructureFramesPerSecond);
}

// The number is stored even when it is no paint, and white then serves as the neutral tint.
void CLot::SetColor(std::int32_t colour) {
  paintColour_ = colour;
  // Only the five paints have a tint; any other number leaves the paint as it is drawn.
  if (colour < 1 || colour > kColourCount) {
    overlays_[kPaintSlot]->material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    return;
  }
  // Colours count from 1 and the table from 0. Colour 1 takes the first entry, and 208, 32, 32
  // become about 0.82, 0.13 and 0.13; the alpha stays at 1.
  const PaintTint& tint = kPaintTints[static_cast<std::size_t>(colour - 1)];
  overlays_[kPaintSlot]->material.diffuse = {tint.red / 255.0f, tint.green / 255.0f, tint.blue / 255.0f, 1.0f};
}

// District comes before natural, as in LoadArt. For other kinds nothing is loaded, and the slot
// keeps what it held.
void CLot::LoadConstructionGround() {
  if (IsDistrict()) {
    overlays_[kGroundSlot]->Load(stateFlags_[ConcreteLot] ? kConcreteGround : kBrokenGround);
  } else if (IsNatural()) {
    overlays_[kGroundSlot]->Load(kNatureGround);
  }
}

// Back and front are made together with the same flags and rate, so that both run in step around
// the structure. Whatever played in front before is destroyed.
void CLot::StartScaffolds() {
  backScaffold_ = MakeAnimation(kBackScaffold, C2DAnimation::kReverseWhenDone, kScaffoldFramesPerSecond);
  frontAnimation_ = MakeAnimation(kFrontScaffold, C2DAnimation::kReverseWhenDone, kScaffoldFramesPerSecond);
}

// Shares the front slot with the scaffold, so the two cannot be shown at once: starting this one
// ends a front scaffold, and StartScaffolds ends this one. It plays on until it is replaced or
// taken away.
void CLot::StartRecyclingAnimation() {
  frontAnimation_ = MakeAnimation(kRecyclingAnimation, C2DAnimation::kPlayContinuously, kRecyclingFramesPerSecond);
}
