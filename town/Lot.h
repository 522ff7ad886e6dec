#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/SceneObject.h"
#include "town/LotSubject.h"

class CodeRequests;
class CQuillhaven;
struct StructureBuildRecord;

// A building lot of a district: the scene makes it from its 'LOTX' record,
// whose 'LOTS' sub-record gives its kind, its structure and its lot id. The
// town collects the scene's lots, owns none of them, and is each lot's owner:
// the lot takes its durations, parameters and data-table records from it. A
// lot answers what it is and what it earns, keeps the marks the town sets on
// it, draws its structure and highlight, tests clicks against its lot
// picture, and keeps its state in the variable store between visits.
//
// Its position is its centre: every picture of the lot is drawn centred on it.
class CLot : public CSceneObject, public CLotSubject {
 public:
  // The state flags, in the order of the saved formats.
  enum StateFlag : std::size_t {
    Empty,              // no structure stands and none is being built
    Occupied,           // a structure stands or is being built
    Residential,        // the lot's kind: one of these five
    Commercial,
    Facility,           // energy facilities
    Natural,            // nature structures
    District,           // the district's own structures
    ConcreteLot,        // a district lot shows concrete, not broken ground
    UnderConstruction,
    BeingDemolished,
    BeingUpgraded,
    BeingPainted,       // the upgrade running is a thermal paint
    Idle,               // no work runs
    kStateFlagCount
  };
  // What the scene text calls the state flags.
  static constexpr std::array<std::string_view, kStateFlagCount> kStateFlagNames = {
      "Empty",    "Occupied", "Residential",       "Commercial",      "Facility",     "Natural", "District",
      "ConcreteLot", "UnderConstruction", "BeingDemolished", "BeingUpgraded", "BeingPainted", "Idle"};

  // Upgrades 0 to 12, in the order of the upgrade tokens; 0 to 6 are residential, 7 to 12 commercial.
  static constexpr std::size_t kUpgradeCount = 13;
  static constexpr std::int32_t kResidentialGoingGreen = 0;
  static constexpr std::int32_t kResidentialSolarPanels = 1;
  static constexpr std::int32_t kEcoGardens = 2;
  static constexpr std::int32_t kGreenculturePackage = 3;
  static constexpr std::int32_t kResidentialThermalPaint = 4;
  static constexpr std::int32_t kResidentialRecyclingBins = 5;
  static constexpr std::int32_t kWaterReclamation = 6;
  static constexpr std::int32_t kCommercialGoingGreen = 7;
  static constexpr std::int32_t kCommercialSolarPanels = 8;
  static constexpr std::int32_t kCommercialThermalPaint = 9;
  static constexpr std::int32_t kCommercialRecyclingBins = 10;
  static constexpr std::int32_t kBikeToWork = 11;
  static constexpr std::int32_t kWindVanes = 12;

  // Structures 1 to 58 (0 none) in 27 groups; the groups the lot tells apart.
  static constexpr std::int32_t kStructureCount = 58;
  static constexpr std::int32_t kGroupCount = 27;
  static constexpr std::int32_t kOldHomeGroup = 0;
  static constexpr std::int32_t kOldEstateGroup = 3;
  static constexpr std::int32_t kZeroEnergyHomeGroup = 4;
  static constexpr std::int32_t kOldFarmGroup = 5;
  static constexpr std::int32_t kBioDynamicFarmGroup = 6;
  static constexpr std::int32_t kOldApartmentGroup = 7;
  static constexpr std::int32_t kEcoApartmentsGroup = 8;
  static constexpr std::int32_t kOldShopGroup = 9;
  static constexpr std::int32_t kOldRetailGroup = 10;
  static constexpr std::int32_t kOldIndustryGroup = 11;
  static constexpr std::int32_t kOldCoalPlantGroup = 15;  // the first of the energy facilities
  static constexpr std::int32_t kHydroGroup = 17;
  static constexpr std::int32_t kWindGroup = 18;
  static constexpr std::int32_t kSolarGroup = 19;
  // The pictures over the structure, by slot.
  static constexpr std::size_t kOverlaySlots = 9;
  static constexpr std::size_t kPaintSlot = 0;
  static constexpr std::size_t kEcoGardenSlot = 1;
  static constexpr std::size_t kSolarSlot = 2;
  static constexpr std::size_t kRecyclingSlot = 3;
  static constexpr std::size_t kGoingGreenSlot = 4;
  static constexpr std::size_t kGroundSlot = 5;
  static constexpr std::size_t kGreencultureSlot = 6;
  static constexpr std::size_t kRainSlot = 7;
  static constexpr std::size_t kBikesSlot = 8;
  // Paint colours 1 to 5 (0 none); eco-garden pictures 0 to 7; smart grids 0 to 3 (-1 none).
  static constexpr std::int32_t kColourCount = 5;
  static constexpr std::int32_t kEcoGardenVariants = 8;
  static constexpr std::int32_t kSmartGridCount = 4;
  static constexpr std::int16_t kMaxSmartGridLevel = 255;
  // The town's looping work sounds, -1 none.
  static constexpr std::int32_t kLastActionSound = 10;
  static constexpr std::int16_t kHalfAlpha = 128;

  // The lot's own pictures.
  static constexpr std::u16string_view kLotImage = u"scenes\\structures\\lot.png";
  static constexpr std::u16string_view kBarImage = u"interface\\lot_bar.png";
  static constexpr std::u16string_view kBarFrameImage = u"interface\\lot_bar_frame.png";
  static constexpr std::u16string_view kBrokenGround = u"scenes\\foliage\\broken_lot.png";
  static constexpr std::u16string_view kConcreteGround = u"scenes\\structures\\concrete_lot.png";
  static constexpr std::u16string_view kNatureGround = u"scenes\\foliage\\nature_lot.png";

  // The pictures every lot may show whatever its record: its own, its grounds and highlights.
  static void AddCodeRequests(CodeRequests& requests);

  explicit CLot(CQuillhaven* owner = nullptr);
  ~CLot() override;

  // The highlight, then the structure of an idle lot.
  void Render() override;
  // The lot's own clock; the base fade does not run on lots.
  void Update(float dt) override;
  // The lot picture (or, without one, the structure picture) placed on the
  // lot, tested pixel by pixel whether or not it is shown; the caller's flags
  // are not used.
  bool HitTest(std::int16_t x, std::int16_t y, bool pixelExact, bool visibleOnly) override;
  // 'LOTS': the state flags, the structure and the lot id.
  void VisitSubRecords(RecordVisitor& visitor) override;
  void OnLostDevice() override;
  void OnResetDevice() override;
  // The structure's picture, which the district's green stages swap.
  CSceneObject* StructurePicture() override { return structureImage_.get(); }

  // The town that owns the lot now; none while no town runs.
  CQuillhaven* Owner() const { return owner_; }
  void SetOwner(CQuillhaven* owner) { owner_ = owner; }
  std::int32_t LotId() const { return lotId_; }

  // What the lot is.
  std::int32_t GetStructure() const { return structure_; }
  std::int32_t GetGroup() const { return structureGroup_; }
  std::int32_t GetUpgradeInProgress() const { return upgradeInProgress_; }
  const std::array<bool, kUpgradeCount>& GetUpgradeFlags() const { return upgradeFlags_; }
  const std::array<bool, kStateFlagCount>& GetStateFlags() const { return stateFlags_; }
  std::int32_t GetActionSound() const { return actionSound_; }
  std::int32_t GetPaintColour() const { return paintColour_; }
  std::int32_t GetEcoGardenVariant() const { return ecoGardenVariant_; }
  std::int32_t GetSmartGrid() const { return smartGrid_; }
  std::int16_t GetSmartGridLevel() const { return smartGridLevel_; }
  float GetWorkTime() const { return workTime_; }
  float GetWorkRate() const { return workRate_; }
  bool IsEmpty() const { return stateFlags_[Empty]; }
  bool IsIdle() const { return stateFlags_[Idle]; }
  bool IsUnderConstruction() const { return stateFlags_[UnderConstruction]; }
  bool IsBeingDemolished() const { return stateFlags_[BeingDemolished]; }
  bool IsBeingUpgraded() const { return stateFlags_[BeingUpgraded]; }
  bool IsBeingPainted() const { return stateFlags_[BeingPainted]; }
  bool IsResidential() const { return stateFlags_[Residential]; }
  bool IsCommercial() const { return stateFlags_[Commercial]; }
  bool IsFacility() const { return stateFlags_[Facility]; }
  bool IsNatural() const { return stateFlags_[Natural]; }
  bool IsDistrict() const { return stateFlags_[District]; }
  bool IsLocked() const { return locked_; }
  bool IsSelected() const { return selected_; }
  bool IsHovered() const { return hovered_; }
  bool IsWellPlaced() const { return wellPlaced_; }
  bool IsRelocating() const { return relocating_; }
  const C2DObject* GetOverlayIcon() const { return overlayIcon_; }
  // Upgrade 0 of a residential lot, upgrade 7 of a commercial one.
  bool IsGoingGreen() const;
  bool IsOldStructure() const;
  bool IsFarm() const;
  bool IsApartment() const;
  // Drawn as an animation: the coal, hydro, wind and nuclear plants.
  bool IsAnimatedStructure() const;
  bool CanBeUpgraded() const;
  bool HasAnyUpgrade() const;
  // Every upgrade that applies to the lot's kind and structure is applied.
  bool AllUpgradesApplied() const;
  // 0 to 1 through the running work.
  float GetActionProgress() const;
  // What a day pays: the group's record and every applied upgrade's.
  float GetDailyIncome() const;
  float GetDailyEnergyCredits() const;
  // The group of a structure; -1 outside 1 to 58.
  static std::int32_t StructureGroup(std::int32_t structure);

  // Marks that the town sets.
  void SetSelected(bool selected) { selected_ = selected; }
  void SetHovered(bool hovered) { hovered_ = hovered; }
  void SetWellPlaced(bool wellPlaced) { wellPlaced_ = wellPlaced; }
  void SetRelocating(bool relocating) { relocating_ = relocating; }
  // Drawn over the lot at half alpha; not owned.
  void SetOverlayIcon(const C2DObject* icon) { overlayIcon_ = icon; }
  void SetActionSound(std::int32_t actionSound) { actionSound_ = actionSound; }
  void SetLockLot(bool lock);
  // An empty lot, and a lot that is both a district and a natural lot, shows no grid.
  void SetSmartGrid(std::int32_t grid);
  // How strongly the grid glows, 0 to 255, from the lot's share of the grid's measure.
  void UpdateSmartGridLevel();

  // Pictures.
  // The structure picture as the record leaves the lot.
  void LoadArt();
  // The structure picture with the placement variants of the facilities.
  void LoadStructureArt();
  void UpdateHighlightImage();
  void LoadUpgradeOverlay(std::size_t slot);
  void LoadWindVanes();
  // The thermal paint's tint of the paint overlay.
  void SetColor(std::int32_t colour);
  // A going-green upgrade's picture in place of the structure's.
  void LoadGoingGreenPicture();
  // The structure and its overlays centred on (x, y).
  void RenderOverlays(float x, float y, std::int16_t structureAlpha, std::int16_t workAlpha,
                      std::int16_t overlayAlpha);
  const C2DObject* StructureImage() const { return structureImage_.get(); }
  const C2DObject* HighlightImage() const { return highlightImage_.get(); }
  const C2DObject* OverlayImage(std::size_t slot) const { return overlays_.at(slot).get(); }
  const C2DAnimation* BackScaffold() const { return backScaffold_.get(); }
  const C2DAnimation* FrontAnimation() const { return frontAnimation_.get(); }
  const C2DAnimation* WindVanes() const { return windVanes_.get(); }
  // The art name of a structure: a name under the structure folders, or the
  // first frame's whole path for an animated structure; empty for 0 and
  // numbers outside 1 to 58.
  static std::u16string_view StructureArt(std::int32_t structure);

  // The lot state kept in the variable store between visits, under the key
  // of its district and lot id ("snap_..." for the level's first start).
  static std::u16string StateKey(std::int32_t district, std::int32_t lotId, bool snapshot);
  void SaveState(std::int32_t district, bool snapshot);
  // A missing state keeps the lot as it is; the pictures are rebuilt either way.
  void RestoreState(std::int32_t district, bool snapshot);
  // The state as the one text of items that SaveState keeps.
  std::u16string StateString() const;

 private:
  // Where a saved animation stood.
  struct Playback {
    std::int16_t frame = 0;
    std::uint16_t state = C2DAnimation::kFinished;
  };

  // Takes the state of the text; the animations' places go to playbacks in
  // the text's order. False, and nothing changed, when the text is short of
  // the items that its flags call for.
  bool ReadStateString(std::u16string_view text, std::vector<Playback>& playbacks);

  // After 'LOTS' was read: idle, the group, the art.
  void TakeRecord();
  // A structure picture of the kind the structure needs, loaded with the file.
  void MakeStructureImage(std::u16string_view path, bool animated);
  // The ground under a construction in the ground slot.
  void LoadConstructionGround();
  // Both scaffolds made anew and started.
  void StartScaffolds();
  // The recycling animation of an upgrade in the front slot, started.
  void StartRecyclingAnimation();
  // The pictures of the upgrades applied.
  void RebuildUpgradePictures();
  // An upgrade's picture as it runs: its overlay (tinted, for a paint) or the wind vanes.
  void LoadUpgradePicture(std::int32_t upgrade);
  void RenderCentred(CSceneObject& image, float x, float y, std::uint16_t imageAlpha) const;
  // Every picture and animation the lot holds.
  void ForEachImage(const std::function<void(C2DObject&)>& call);
  // The record of the lot's group in the owner's tables, or null.
  const StructureBuildRecord* GroupRecord() const;
  // The sum of a measure over the group's record and the applied upgrades' records.
  template <typename Measure>
  float SumOverRecords(Measure measure) const;

  CQuillhaven* owner_ = nullptr;
  std::int32_t lotId_ = 0;
  std::array<bool, kStateFlagCount> stateFlags_{};
  std::array<bool, kUpgradeCount> upgradeFlags_{};
  std::int32_t structure_ = 0;
  std::int32_t structureGroup_ = -1;
  std::int32_t paintColour_ = 0;
  std::int32_t ecoGardenVariant_ = -1;
  std::int32_t upgradeInProgress_ = -1;
  std::int32_t smartGrid_ = -1;
  std::int16_t smartGridLevel_ = 0;
  float workTime_ = 0.0f;
  // 255 divided by the running work's duration.
  float workRate_ = 0.0f;
  std::int16_t workAlpha_ = 0;
  bool selected_ = false;
  bool hovered_ = false;
  bool wellPlaced_ = true;
  bool relocating_ = false;
  std::int32_t actionSound_ = -1;
  bool locked_ = false;
  const C2DObject* overlayIcon_ = nullptr;

  std::unique_ptr<C2DObject> lotImage_;
  std::unique_ptr<C2DObject> structureImage_;
  std::unique_ptr<C2DObject> highlightImage_;
  std::unique_ptr<C2DObject> progressBar_;
  std::unique_ptr<C2DObject> barFrame_;
  std::array<std::unique_ptr<C2DObject>, kOverlaySlots> overlays_;
  std::unique_ptr<C2DAnimation> backScaffold_;
  // Scaffolding in front, or an upgrade's recycling animation.
  std::unique_ptr<C2DAnimation> frontAnimation_;
  std::unique_ptr<C2DAnimation> windVanes_;
};
