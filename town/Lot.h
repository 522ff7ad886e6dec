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
// lot runs one work at a time (a construction, a demolition or an upgrade) on
// its own clock and tells its observers when each starts and ends; it answers
// what it is and what it earns, keeps the marks the town sets on it, draws its
// structure with its overlays, scaffolds, progress bar and people, tests
// clicks against its lot picture, and keeps its state in the variable store
// between visits.
//
// Declared once, implemented by concern:
//   Lot.cpp         what the lot is and earns, its smart grid, its marks
//   LotWork.cpp     the works, the frame's update, cancelling and resetting
//   LotArt.cpp      which files its pictures come from
//   LotDrawing.cpp  drawing, the progress bar, the hit test, the device pair
//   LotPeople.cpp   the people who come now and then
//   LotRecord.cpp   the scene file's record and the editor's copy
//   LotState.cpp    the lot state string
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
  static constexpr std::int32_t kIndustryGroup = 14;  // the last of the commercial structures
  static constexpr std::int32_t kOldCoalPlantGroup = 15;  // the first of the energy facilities
  static constexpr std::int32_t kHydroGroup = 17;
  static constexpr std::int32_t kWindGroup = 18;
  static constexpr std::int32_t kSolarGroup = 19;
  static constexpr std::int32_t kNuclearGroup = 26;
  // The structures that the district's recycling centre and charging station are: built in research time.
  static constexpr std::int32_t kRecyclingCentre = 55;
  static constexpr std::int32_t kChargingStation = 57;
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
  static constexpr std::int16_t kFullWork = 255;
  // The kinds of people, 0 to 6 (-1 none): eco gardeners, the two parks' and the three paths' walkers, bin sorters.
  static constexpr std::int32_t kPeopleKinds = 7;

  // The lot's own pictures.
  static constexpr std::u16string_view kLotImage = u"scenes\\structures\\lot.png";
  static constexpr std::u16string_view kBarImage = u"interface\\lot_bar.png";
  static constexpr std::u16string_view kBarFrameImage = u"interface\\lot_bar_frame.png";
  static constexpr std::u16string_view kBrokenGround = u"scenes\\foliage\\broken_lot.png";
  static constexpr std::u16string_view kConcreteGround = u"scenes\\structures\\concrete_lot.png";
  static constexpr std::u16string_view kNatureGround = u"scenes\\foliage\\nature_lot.png";

  // The pictures every lot may show whatever its record: its own, its grounds and highlights.
  static void AddCodeRequests(CodeRequests& requests);

  // Draws the people's first interval.
  explicit CLot(CQuillhaven* owner = nullptr);
  // Stops the looping work sounds.
  ~CLot() override;

  // The grid glow, the highlight, the scaffolds, the structure with its
  // overlays at the running work's alphas, the progress bar and the front animation.
  void Render() override;
  // The lot's own clock: people, wind vanes and animated structures, then
  // the work, which holds still while a box, a conversation or a fade is
  // shown. Nothing moves under the pause veil. The base fade does not run on lots.
  void Update(float dt) override;
  // The lot picture (or, without one, the structure picture) placed on the
  // lot, tested pixel by pixel whether or not it is shown; the caller's flags
  // are not used.
  bool HitTest(std::int16_t x, std::int16_t y, bool pixelExact, bool visibleOnly) override;
  // 'LOTS': the state flags, the structure and the lot id.
  void VisitSubRecords(RecordVisitor& visitor) override;
  // The editor's copy: the other lot's object settings, its state flags and
  // structure, and the lowest lot id no other lot of the scene has.
  void CopyFrom(const CSceneObject& other) override;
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
  std::int16_t GetWorkAlpha() const { return workAlpha_; }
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
  // Old groups: the old homes, estate, farms, apartment, shops, retail, industry and coal plant.
  static bool IsOldGroup(std::int32_t group);
  // The coal, hydro, wind and nuclear plants are drawn as animations.
  static bool IsAnimated(std::int32_t structure);
  // Whether another lot of the current scene has the id.
  bool IsLotIdTaken(std::int16_t id) const;

  // Work. The town's actions start work only on idle lots, one at a time;
  // the lot tests nothing itself.
  // Builds the structure on the lot, from nothing, behind scaffolds.
  void StartConstruction(std::int32_t structure);
  // Takes the structure down: it and its upgrades stay until the work ends.
  void StartDemolition();
  // Applies upgrade 0 to 12; the colour is the paint's. Another number starts nothing.
  void StartUpgrade(std::int32_t upgrade, std::int32_t colour);
  // Ends the running work without finishing it and without an event: a
  // construction leaves the lot empty, a demolition keeps the structure, an
  // upgrade is not applied.
  void CancelAction();
  // An empty idle lot of the same kind; the pictures stay.
  void ResetState();
  // The other lot's structure, flags, grid and work (none: an empty lot).
  void CopyStateFrom(const CLot* other);

  // Marks that the town sets.
  void SetSelected(bool selected) { selected_ = selected; }
  void SetHovered(bool hovered) { hovered_ = hovered; }
  void SetWellPlaced(bool wellPlaced) { wellPlaced_ = wellPlaced; }
  void SetRelocating(bool relocating) { relocating_ = relocating; }
  // Drawn over the lot at half alpha; not owned.
  void SetOverlayIcon(C2DObject* icon) { overlayIcon_ = icon; }
  void SetActionSound(std::int32_t actionSound) { actionSound_ = actionSound; }
  // Locking also gives the lot the look of a closed plot.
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
  // The overlay slot that shows an upgrade; kOverlaySlots for the wind vanes and numbers past 12.
  static std::size_t UpgradeSlot(std::int32_t upgrade);
  void LoadWindVanes();
  // The thermal paint's tint of the paint overlay.
  void SetColor(std::int32_t colour);
  // A going-green upgrade's picture in place of the structure's.
  void LoadGoingGreenPicture();
  // The structure and its overlays centred on (x, y): the applied upgrades'
  // overlays at the overlay alpha, the running upgrade's at the work alpha.
  void RenderOverlays(float x, float y, std::int16_t structureAlpha, std::int16_t workAlpha,
                      std::int16_t overlayAlpha);
  // One overlay slot's picture centred on (x, y).
  void RenderOverlay(std::size_t slot, float x, float y, std::uint16_t alpha);
  const C2DObject* StructureImage() const { return structureImage_.get(); }
  const C2DObject* LotImage() const { return lotImage_.get(); }
  const C2DObject* ProgressBar() const { return progressBar_.get(); }
  const C2DObject* BarFrame() const { return barFrame_.get(); }
  const C2DObject* HighlightImage() const { return highlightImage_.get(); }
  const C2DObject* OverlayImage(std::size_t slot) const { return overlays_.at(slot).get(); }
  const C2DAnimation* BackScaffold() const { return backScaffold_.get(); }
  const C2DAnimation* FrontAnimation() const { return frontAnimation_.get(); }
  const C2DAnimation* WindVanes() const { return windVanes_.get(); }

  // People. Now and then, at intervals of 4 to 8 seconds, an idle lot with
  // a park or path, eco gardens or recycling bins has people come and play
  // for a while: kind 0 in the garden behind the structure, the others in front.
  // Starts the kind's animation of the variant (from 1).
  void SetPeopleAnim(std::int32_t kind, std::int32_t variant);
  // The interval's clock and the draw of who comes.
  void UpdatePeople(float dt);
  // People whose animation has finished go.
  void UpdatePeopleAnim(float dt);
  bool PeoplePlaying() const { return peoplePlaying_; }
  std::int32_t PeopleKind() const { return peopleKind_; }
  std::int32_t PeopleVariant() const { return peopleVariant_; }
  float PeopleTimer() const { return peopleTimer_; }
  float PeopleInterval() const { return peopleInterval_; }
  const C2DAnimation* PeopleAnimation() const { return peopleAnimation_.get(); }
  // The art name of a structure: a name under the structure folders, or the
  // first frame's whole path for an animated structure; empty for 0 and
  // numbers outside 1 to 58.
  static std::u16string_view StructureArt(std::int32_t structure);
  // The structure's picture as it is built: its file, or its animation's first frame; empty for none.
  static std::u16string ConstructionArt(std::int32_t structure);
  // The people of a kind 0 to 6: how many variants they have, and a variant's first frame.
  static std::int32_t PeopleVariants(std::int32_t kind);
  static std::u16string PeopleFirstFrame(std::int32_t kind, std::int32_t variant);

  // The lot state kept in the variable store between visits, under the key
  // of its district and lot id ("snap_..." for the level's first start),
  // after the prefix of whoever keeps a district of its own (the sandbox).
  static std::u16string StateKey(std::int32_t district, std::int32_t lotId, bool snapshot);
  void SaveState(std::int32_t district, bool snapshot, std::u16string_view prefix = {});
  // A missing state keeps the lot as it is; the pictures are rebuilt either way.
  void RestoreState(std::int32_t district, bool snapshot, std::u16string_view prefix = {});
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

  // The work's picture and bar from its time and rate.
  void ShowWorkTime();
  // The work's end in the frame it is reached, as each work's state machine has it.
  void FinishConstruction();
  void FinishDemolition();
  void FinishUpgrade();
  // How long the construction of the lot's structure takes; 0 without an owner.
  float ConstructionDuration() const;
  void DeleteScaffolds();
  // The people's animation goes at once.
  void StopPeople();
  // The kind of people that comes now, -1 none (draws from the generator).
  std::int32_t ChoosePeopleKind();
  void RenderProgressBar(float x, float y);
  // The running upgrade's overlay at the work alpha.
  void RenderUpgradeInProgress(float x, float y, std::int16_t workAlpha);
  // The eco garden, applied at the overlay alpha or coming at the work alpha.
  void RenderEcoGarden(float x, float y, std::int16_t workAlpha, std::int16_t overlayAlpha);
  void RenderPeople(float x, float y);

  // After 'LOTS' was read: idle, the group, the art.
  void TakeRecord();
  // An animation of the file, shown and started.
  static std::unique_ptr<C2DAnimation> MakeAnimation(std::u16string_view path, std::uint32_t flags,
                                                     float framesPerSecond, std::uint16_t loops = 1);
  // A structure picture of the kind the structure needs, loaded with the
  // file; none when the file is not there.
  void MakeStructureImage(std::u16string_view path, bool animated);
  // The nature lot's ground as the district's visits have grown it.
  void LoadNatureGroundAfterVisits();
  // The interval of the lot's first people, and whether it makes its first test at once.
  void StartPeopleClock();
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
  C2DObject* overlayIcon_ = nullptr;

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

  std::unique_ptr<C2DAnimation> peopleAnimation_;
  bool peoplePlaying_ = false;
  std::int32_t peopleKind_ = -1;
  std::int32_t peopleVariant_ = 0;
  float peopleTimer_ = 0.0f;
  float peopleInterval_ = 0.0f;
};
