// The town's life: construction, destruction, lot selection, the district's
// scenery and the device-loss pair.
#include <algorithm>
#include <array>
#include <string>

#include "engine/app/ProfileSlot.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/InterfaceManager.h"
#include "town/DeskIds.h"
#include "town/DistrictUpgrades.h"
#include "town/GameDataFiles.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/LotSounds.h"
#include "town/Quillhaven.h"
#include "town/TokenVocabulary.h"

namespace {

// The green stages of districts 0 to 8.
constexpr std::array<std::uint16_t, kDistrictCount> kGreenStageCounts = {4, 5, 5, 4, 3, 5, 3, 5, 5};

// AddCodeRequests announces these paths and the constructor or LoadImages loads them. Both use the
// same constants, so the announced files and the loaded ones can't drift apart.
constexpr std::u16string_view kContinueBox = u"interface\\continue_box.png";
constexpr std::u16string_view kMenuButton = u"interface\\button_menu.png";
constexpr std::u16string_view kMenuButtonHover = u"interface\\button_menu_hi.png";
// The position in this list is the index in scoreIcons, so reordering the files changes which
// picture each index shows. The same holds for the glow, number and facility lists below.
constexpr std::array<std::u16string_view, 6> kScoreIcons = {
    u"interface\\score_leaf.png",  u"interface\\score_happy.png", u"interface\\score_star.png",
    u"interface\\score_money.png", u"interface\\score_watts.png", u"interface\\score_materials.png"};
constexpr std::array<std::u16string_view, 4> kGridGlowImages = {
    u"scenes\\structures\\glowing_grid_red.png", u"scenes\\structures\\glowing_grid_cyan.png",
    u"scenes\\structures\\glowing_grid_green.png", u"scenes\\structures\\glowing_grid_yellow.png"};
constexpr std::array<std::u16string_view, CQuillhaven::kNumberStyles> kNumberStyleLetters = {u"w", u"g", u"y", u"o"};
// Each entry is a format whose %s takes the style's letter, so it must keep exactly one such
// place.
constexpr std::array<std::u16string_view, CQuillhaven::kNumberSignCount> kNumberSigns = {
    u"interface\\num_dollar%s.png", u"interface\\num_plus%s.png", u"interface\\num_comma%s.png",
    u"interface\\num_minus%s.png"};
constexpr std::u16string_view kLockedIcon = u"interface\\locked_small.png";
constexpr std::u16string_view kCheckmarkIcon = u"interface\\checkmark_small.png";
constexpr std::array<std::u16string_view, 7> kFacilityImages = {
    u"scenes\\structures\\biofuel_facility.png",
    u"scenes\\anim\\hydroplant01.png",
    u"scenes\\structures\\hydropower_plant_small.png",
    u"scenes\\anim\\windpow01.png",
    u"scenes\\structures\\solar_energy_facility_light.png",
    u"scenes\\structures\\solar_energy_facility_dark.png",
    u"scenes\\anim\\nuclear_plant_01.png"};

std::uint16_t Tag(std::u16string_view name) {
  // A missing store reads like a missing tag, so callers need no null check of their own.
  return gVariableStore != nullptr ? gVariableStore->GetTag(name) : kAbsentTag;
}

std::u16string NumberDigit(std::size_t style, std::size_t digit) {
  // Style 1 and digit 7 give interface\num_7g.png.
  return FormatW(u"interface\\num_%d%s.png", digit, kNumberStyleLetters[style]);
}

std::u16string NumberSign(std::size_t style, std::size_t sign) {
  // Style 2 and sign 0 give interface\num_dollary.png.
  return FormatW(kNumberSigns[sign], kNumberStyleLetters[style]);
}

}  // namespace

// Announces the files that the code asks for by name. An image added to LoadImages needs its entry
// here too, which the shared constants and the two name functions make easy to match.
void CQuillhaven::AddCodeRequests(CodeRequests& requests) {
  constexpr std::u16string_view kAsker = u"the town";
  for (const GameDataTable& table : kGameDataTables) {
    requests.AddArchiveFiles(kAsker, {table.path});
  }
  // Level 1 is what LoadLevel falls back to when the store holds no current level.
  requests.AddArchiveFiles(kAsker, {u"text\\level_1.csv"});
  requests.AddSounds(kAsker, {kButtonOverSound, kButtonClickSound, kTabClickSound, kResearchStartSound,
                              kMaterialsStartSound, kDistrictUpgradeStartSound, kResearchCompleteSound,
                              kMaterialsCompleteSound, kBikePathCompleteSound, kUpgradeCompleteSound});
  for (const std::u16string_view sound : kLotWorkSounds) {
    requests.AddSounds(kAsker, {sound});
  }
  // What a resumed level starts again for its lots' works.
  for (const std::u16string_view sound : kActionSoundFiles) {
    requests.AddSounds(u"the resumed level", {sound});
  }
  requests.AddImages(kAsker, {kContinueBox, kMenuButton, kMenuButtonHover, kLockedIcon, kCheckmarkIcon});
  const auto addAll = [&requests, kAsker](const auto& files) {
    for (const std::u16string_view file : files) {
      requests.AddImages(kAsker, {file});
    }
  };
  addAll(kScoreIcons);
  addAll(kGridGlowImages);
  addAll(kFacilityImages);
  addAll(kFlowerAnimations);
  addAll(kLeafAnimations);
  // These loops go through the same styles, digits and signs as those in LoadImages and build the
  // names with the same functions.
  for (std::size_t style = 0; style < kNumberStyles; ++style) {
    for (std::size_t digit = 0; digit < 10; ++digit) {
      requests.AddImages(kAsker, {NumberDigit(style, digit)});
    }
    for (std::size_t sign = 0; sign < kNumberSignCount; ++sign) {
      requests.AddImages(kAsker, {NumberSign(style, sign)});
    }
  }
}

// The order matters throughout: the desk exists before the lots get their observers, tokens and
// parameter files are ready before a level file is read, and a level is restored or started before
// anything is derived from it, such as income, scenery and totals. Most uses of the desk are
// guarded, so the town also works without one.
CQuillhaven::CQuillhaven() : CPuzzle(kTownMode) {
  ResetLevelState();
  bvars[bShowLevelStatus] = true;
  if (levelTime < 0) {
    // A negative time is set to 0 in the member and in the store alike, so the two agree.
    levelTime = 0;
    if (gVariableStore != nullptr) {
      gVariableStore->SetTag(u"level_time", 0);
    }
  }
  flowerEffectOn = false;
  continueBox = MakeImage(kContinueBox);

  DebugLog(u"CQuillhaven::CQuillhaven - Initialize MayorsDesk");
  // This must precede the loop over the lots, which registers the desk's observer with each of
  // them.
  desk = CreateTownDesk(*this);

  DebugLog(u"CQuillhaven::CQuillhaven - Initialize Lots");
  TakeOverLots();
  TakeOverPaths();
  DebugLog(u"CQuillhaven::CQuillhaven - Register Lot Observers");
  for (CLot* lot : lots) {
    lot->SetOwner(this);
    if (desk) {
      lot->AddObserver(desk->LotObserver());
    }
    lot->AddObserver(this);
    // The lot's empty pop-up queues and lists.
    for (LotPopupLists* lists : {&lotMoneyPopupQueue, &lotMoneyPopups, &lotWattsPopupQueue, &lotWattsPopups}) {
      (*lists)[lot->LotId()];
    }
    // Indexing with the lot's id creates the entry, as it does for the lists above.
    goalUndo[lot->LotId()];
  }

  DebugLog(u"CQuillhaven::CQuillhaven - Initialize misc graphics");
  LoadImages();

  DebugLog(u"CQuillhaven::CQuillhaven - token string mappings");
  // ReadGoalLine looks words up in this map, so it has to be filled before StartLevel loads a
  // level.
  BuildTokenMap(data.tokens);
  LoadParameterFiles();

  // A sandbox level is played only with a level to play; otherwise the campaign goes on.
  const auto level = static_cast<std::int16_t>(Tag(u"sandbox_level"));
  // Mode 1 with level 3 plays sandbox level 3. Mode 1 with no level, or with one below 1, plays
  // the campaign and leaves sandboxLevel at -1.
  sandboxMode = Tag(u"sandbox_mode") == 1 && level >= 1;
  sandboxLevel = sandboxMode ? level : -1;
  bool restoring = Tag(RestoreFlag()) == 1;
  const bool restart = Tag(u"g_do_restart_level") == 1;
  if (restart && gVariableStore != nullptr) {
    // The request to restart counts once: if the tag stayed, the next town built would restart its
    // level as well.
    gVariableStore->RemoveTag(u"g_do_restart_level");
  }
  if (restoring) {
    DebugLog(u"CQuillhaven::CQuillhaven - Restore Game");
    // The result replaces the flag, so a restore that fails goes on to start the level below, and
    // later tests of the flag mean that a game really was restored.
    restoring = RestoreGame();
  }
  if (!restoring) {
    DebugLog(u"CQuillhaven::CQuillhaven - Start New Level");
    StartLevel(restart);
  }

  // This runs after the lots' states have been restored, so the level's locks are applied on top
  // of them.
  for (const std::int32_t id : lockedLotIds) {
    if (const auto lot = lotsById.find(id); lot != lotsById.end()) {
      lot->second->SetLockLot(true);
    }
  }
  UpdateDailyIncome(true);
  ShowDistrictScenery(1);
  ShowBoughtDistrictUpgrades();
  AdjustGoalTargets();
  if (restoring && desk) {
    desk->UpdateButtons();
  }
  if (desk) {
    // CalendarX measures a text with the level's number in it, so the level must be known by now.
    desk->SetCalendarX(sandboxMode ? 0.0f : CalendarX());
  }
  RecalculateStructureTotals();
  if (desk) {
    desk->PreGameInit();
  }
  firstUpdate = true;
  // StartLevel makes this call too, but a restored game doesn't go through StartLevel.
  RestoreAchievements();
  RestoreLevelStarRatings();
  SaveProfileSlot();
}

// Fills lots and lotsById with the same set of lots, the vector for going through them in order
// and the map for finding one by id. Both hold plain pointers to objects that belong to the scene.
void CQuillhaven::TakeOverLots() {
  // Without a current scene ("puzzle quillhaven" between scenes) the town has no lots.
  if (gCurrentScene == nullptr) {
    return;
  }
  std::vector<CSceneObject*> objects;
  gCurrentScene->CollectObjectsByTag(kLotTag, objects);
  for (CSceneObject* object : objects) {
    // An object may carry the lot tag without being a lot, and such objects are passed over.
    auto* lot = dynamic_cast<CLot*>(object);
    if (lot == nullptr) {
      continue;
    }
    // Two lots of one id would share one saved state: the second stays out of the town.
    if (!lotsById.emplace(lot->LotId(), lot).second) {
      DebugLog(u"CQuillhaven: a second lot of id %d is left out of the town", lot->LotId());
      ReportAssetProblem(AssetProblem::kBadData, FormatW(u"lot id %d is taken by another lot", lot->LotId()));
      continue;
    }
    lots.push_back(lot);
  }
}

void CQuillhaven::TakeOverPaths() {
  if (gCurrentScene == nullptr) {
    return;
  }
  // Paths are looked up by number from 1 up to the first gap: with paths 1, 2 and 4 in the scene,
  // 4 is not reached. A numbered object that isn't a path doesn't end the search.
  for (std::uint16_t n = 1;; ++n) {
    CSceneObject* object = gCurrentScene->FindObjectByTag(n, kPathTag);
    // Stopping at the highest 16-bit number keeps n from wrapping to 0 and searching forever.
    if (object == nullptr || n == UINT16_MAX) {
      break;
    }
    auto* path = dynamic_cast<CPath*>(object);
    if (path == nullptr) {
      continue;
    }
    // A walkway carries no traffic.
    if (path->pathType == CPath::kRoadPath) {
      roadPaths.push_back(path);
    } else if (path->pathType == CPath::kBikePath) {
      bikePaths.push_back(path);
    }
  }
  // The space is reserved only now because the number of road paths is final once the loop has
  // ended.
  cornerRestarts_.reserve(roadPaths.size());
  cornerChecks_.reserve(roadPaths.size());
}

void CQuillhaven::LoadImages() {
  menuButtonImage = MakeImage(kMenuButton);
  menuButtonHoverImage = MakeImage(kMenuButtonHover);
  // The clickable area is taken from the picture, so the image has to be made first. One of 80 by
  // 30 reaches 80 to the right of the left edge and 30 down from the top.
  menuButtonRect = {kMenuButtonLeft, 0, kMenuButtonLeft + menuButtonImage->width, menuButtonImage->height};
  for (std::size_t i = 0; i < scoreIcons.size(); ++i) {
    scoreIcons[i] = MakeImage(kScoreIcons[i]);
  }
  for (std::size_t i = 0; i < gridGlowImages.size(); ++i) {
    gridGlowImages[i] = MakeImage(kGridGlowImages[i]);
  }
  for (std::size_t style = 0; style < kNumberStyles; ++style) {
    for (std::size_t digit = 0; digit < numberDigits[style].size(); ++digit) {
      numberDigits[style][digit] = MakeImage(NumberDigit(style, digit));
    }
    for (std::size_t sign = 0; sign < kNumberSignCount; ++sign) {
      numberSigns[style][sign] = MakeImage(NumberSign(style, sign));
    }
  }
  lockedIcon = MakeImage(kLockedIcon);
  checkmarkIcon = MakeImage(kCheckmarkIcon);
  for (const std::u16string_view file : kFacilityImages) {
    // The images are appended, so a second call would double the list and it is filled once per
    // town.
    facilityImages.push_back(MakeImage(file));
  }
}

// Calls with true use the copies kept for a restart, calls with false the lasting state. What the
// player already has is restored before LoadLevel, so the unlock lines of the level file add to
// it.
void CQuillhaven::StartLevel(bool restart) {
  RestoreAchievements();
  RestoreUnlockedItems();
  RestoreGreenTechResearched(false);
  LoadLevel();
  if (restart) {
    // The level begins again from the copies taken at its first start.
    RestoreLotState(true);
    RestoreCurDistrictUpgrades(true);
    // A sandbox level never makes this copy, as the other branch shows, so there is none to go
    // back to.
    if (!sandboxMode) {
      RestoreGreenTechResearched(true);
    }
  } else {
    // The district's lasting state, and the copies for a later restart.
    RestoreLotState(false);
    // The copy is taken right after the restore, before play can change the lots.
    SaveLotState(true);
    RestoreCurDistrictUpgrades(false);
    SaveCurDistrictUpgrades(true);
    if (!sandboxMode) {
      // Saving after LoadLevel includes what the level's parameters and goals unlocked.
      SaveUnlockedItems();
      SaveGreenTechResearched(true);
    }
  }
  // The meters are computed from here on because both branches have by now put the lots and
  // upgrades in place.
  RecalculateMeters();
  for (CLot* lot : lots) {
    lot->SetSmartGrid(-1);
  }
  // The start is announced last, so a script that reacts to it finds the level fully set up.
  ScriptNotify(EVENT_LEVEL_START, nullptr, -1);
}

// Shows in the scene what the flags say was bought. It hides nothing, and it needs the flags
// restored first, so the constructor calls it after the level is in place.
void CQuillhaven::ShowBoughtDistrictUpgrades() {
  if (gCurrentScene == nullptr) {
    return;
  }
  if (districtUpgradeBought[kBikePaths]) {
    gCurrentScene->ShowBikePaths(false, false);
  }
  if (districtUpgradeBought[kSpeedBumps]) {
    gCurrentScene->ShowSpeedBumps(false, false);
  }
  if (districtUpgradeBought[kMassTransit]) {
    gCurrentScene->ShowBusStops(false, false);
  }
  if (districtUpgradeBought[kScooterRentals]) {
    gCurrentScene->ShowScooterStands(false, false);
  }
}

// Where the desk's calendar stands: right of "Level N Day 22" as the desk writes it.
float CQuillhaven::CalendarX() {
  // The text uses a fixed two-digit day, so the calendar keeps its place as the days pass.
  const std::u16string text = data.DeskText(u"cur_level") + FormatW(u"%d ", ivars[iLevel]) +
                              data.DeskText(u"cur_day") + u"22";
  const int width = gInterfaceManager != nullptr ? gInterfaceManager->GetTextExtent(kCalendarFont, text).cx : 0;
  // A text 118 wide puts the calendar at 120. Without an interface manager the width is 0 and the
  // result is 2.
  return static_cast<float>(width) + 2.0f;
}

// Everything is saved while the lots and the desk still exist, and only then are they let go.
CQuillhaven::~CQuillhaven() {
  DebugLog(u"CQuillhaven::~CQuillhaven");
  if (gSoundManager != nullptr) {
    gSoundManager->StopAll();
  }
  SaveAchievements();
  SaveLevelStarRatings();
  continueBox.reset();
  // The location is kept only for a campaign level left before it was won.
  if (gCurrentScene != nullptr && !sandboxMode && !levelCompleted) {
    SaveLastLocation();
  }
  // A level that was won or is about to restart leaves no game in progress to save.
  if (!levelRestartPending && !levelCompleted) {
    SaveGame();
  }
  // A level left, won or restarted is a save point: without the slot written
  // here it would live only in memory, lost to a kill on the map.
  SaveProfileSlot();
  // This must come before the desk is destroyed, because it asks the desk for the observer to
  // remove.
  ReleaseLots();
  desk.reset();
  ClearFlowerEffect();
}

void CQuillhaven::ReleaseLots() {
  // The lots stay with the scene: none may call into a town or a desk that is gone.
  for (CLot* lot : lots) {
    lot->SetOwner(nullptr);
    lot->RemoveObserver(this);
    if (desk) {
      lot->RemoveObserver(desk->LotObserver());
    }
    lot->SetOverlayIcon(nullptr);
  }
  // Clearing drops pointers only: the lots and paths themselves live on in the scene.
  lots.clear();
  lotsById.clear();
  selectedLot = nullptr;
  roadPaths.clear();
  bikePaths.clear();
}

// Takes a lot either by pointer or, when that is null, by id. Only the second way clears the other
// lots' selection here; for a lot found under a point, LotAtPoint has already done so.
void CQuillhaven::SelectLot(CLot* lot, std::int32_t lotId) {
  if (lot == nullptr) {
    // An id that names no lot changes nothing.
    const auto found = std::find_if(lots.begin(), lots.end(), [lotId](CLot* each) { return each->LotId() == lotId; });
    if (found == lots.end()) {
      return;
    }
    lot = *found;
    for (CLot* other : lots) {
      if (other != lot) {
        other->SetSelected(false);
      }
    }
  }
  if (desk) {
    desk->SelectTab(kStructureTab, false);
  }
  // Choosing the selected lot again calls off a relocation under way and does nothing else, so no
  // second selection event goes out.
  if (lot == selectedLot) {
    if (bvars[bRelocatingFacility]) {
      CancelRelocateFacility();
    }
    return;
  }
  if (selectedLot != nullptr) {
    selectedLot->SetRelocating(false);
  }
  selectedLot = lot;
  if (bvars[bRelocatingFacility]) {
    // An empty, unlocked facility lot receives the facility, and an occupied lot cancels the move.
    // An empty lot that is locked or of another kind does neither, so the relocation stays open
    // for the next choice.
    if (lot->IsEmpty() && !lot->IsLocked() && lot->IsFacility()) {
      RelocateFacilityToSelectedLot();
    } else if (!lot->IsEmpty()) {
      CancelRelocateFacility();
    }
  }
  // Observers hear of the selection when selectedLot already points to this lot, but before the
  // lot's own selected flag is set.
  lot->Notify(EVENT_LOT_SELECTED);
  lot->SetSelected(true);
  lot->SetHovered(false);
  lot->SetOverlayIcon(nullptr);
}

// Clears the selection in all its places: the desk's tabs, the town's pointer and each lot's flag.
// Hover marks and overlay icons are left to ClearLotHighlights.
void CQuillhaven::DeselectLot() {
  if (desk) {
    desk->DeselectTabs();
  }
  selectedLot = nullptr;
  for (CLot* lot : lots) {
    lot->SetSelected(false);
  }
}

void CQuillhaven::ClearLotHighlights() {
  for (CLot* lot : lots) {
    lot->SetHovered(false);
    lot->SetOverlayIcon(nullptr);
  }
}

// This is more than a query: a hit also takes the selection and hover marks off the other lots. A
// miss changes nothing, and selectedLot is left to SelectLot in either case.
CLot* CQuillhaven::LotAtPoint(std::int16_t x, std::int16_t y) {
  if (!bvars[bInputEnabled] && allowedLots.empty()) {
    return nullptr;
  }
  // While input is off, only the lots in allowedLots answer. With only lot 3 allowed, a point on
  // lot 5 gives null.
  const bool onlyAllowed = !bvars[bInputEnabled];
  CLot* found = nullptr;
  for (CLot* lot : lots) {
    if (onlyAllowed && !allowedLots.contains(lot->LotId())) {
      continue;
    }
    // Where lots overlap, the one earlier in the list wins.
    if (lot->HitTest(x, y, true, false)) {
      found = lot;
      break;
    }
  }
  if (found != nullptr) {
    for (CLot* other : lots) {
      if (other != found) {
        other->SetSelected(false);
        other->SetHovered(false);
      }
    }
  }
  return found;
}

void CQuillhaven::ShowDistrictScenery(std::int32_t mode) {
  const std::int32_t district = ivars[iDistrict];
  // A district outside 0 to 8 has no stages to show.
  if (gCurrentScene == nullptr || district < 0 || district >= kDistrictCount) {
    return;
  }
  std::int32_t stage = ivars[iDistrictVisits];
  // After 2 visits, mode 1 shows stage 2 while the level is being played and stage 3 once it is
  // finished. Mode 2 gives stage 3 in both cases.
  if (mode == 2 || (mode == 1 && bvars[bLevelFinished])) {
    ++stage;
  }
  gCurrentScene->ShowGreenStage(static_cast<std::uint16_t>(stage),
                                kGreenStageCounts[static_cast<std::size_t>(district)],
                                static_cast<std::uint16_t>(mode));
}

// Loss and reset of the device go through this one list, so an image added to the town needs a
// line here to get both calls. The call must accept the desk as well as images, which is why the
// callers pass generic lambdas.
template <typename Call>
void CQuillhaven::ForEachDeviceHolder(Call call) {
  // Images that were never made or are already released are skipped.
  const auto each = [&call](const std::unique_ptr<C2DObject>& image) {
    if (image) {
      call(*image);
    }
  };
  each(continueBox);
  if (desk) {
    call(*desk);
  }
  each(menuButtonImage);
  each(menuButtonHoverImage);
  for (const auto& [id, arrow] : arrowPointers) {
    call(*arrow);
  }
  std::for_each(scoreIcons.begin(), scoreIcons.end(), each);
  std::for_each(gridGlowImages.begin(), gridGlowImages.end(), each);
  for (const auto& style : numberDigits) {
    std::for_each(style.begin(), style.end(), each);
  }
  for (const auto& style : numberSigns) {
    std::for_each(style.begin(), style.end(), each);
  }
  each(lockedIcon);
  each(checkmarkIcon);
  std::for_each(facilityImages.begin(), facilityImages.end(), each);
}

void CQuillhaven::OnLostDevice() {
  CPuzzle::OnLostDevice();
  ForEachDeviceHolder([](auto& holder) { holder.OnLostDevice(); });
  // The flower sprites aren't in the shared list: they are released here and brought back in
  // OnResetDevice.
  ReleaseFlowerSprites();
}

void CQuillhaven::OnResetDevice() {
  CPuzzle::OnResetDevice();
  ForEachDeviceHolder([](auto& holder) { holder.OnResetDevice(); });
  // The sprites come back last, after the base class and the other images have handled the reset.
  RestoreFlowerSprites();
}
