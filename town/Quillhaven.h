#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modes/Puzzle.h"
#include "engine/modes/TownGame.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/Path.h"
#include "platform/Rect.h"
#include "town/FlowerSprite.h"
#include "town/GameData.h"
#include "town/LevelGoal.h"
#include "town/LotObserver.h"
#include "town/PopupRecord.h"
#include "town/ScriptCommand.h"
#include "town/TownBank.h"
#include "town/TownDesk.h"

class ArchiveFile;
class CLot;
class CodeRequests;
class CLotSubject;

// The town game: the game mode of a district scene. One lives while a
// district is shown; it owns the running level's whole state (the bank of
// saved values, the data tables, the unlocks and purchases, the desk, the
// images) and borrows the scene's lots and vehicle paths. Every lot reports
// its events to it; the engine reaches it as its ITownGame.
//
// Declared once, implemented by concern:
//   QuillhavenData.cpp       the bank, its reset and the queries, the data tables
//   QuillhavenLifecycle.cpp  construction, destruction, lot selection, scenery, device loss
//   QuillhavenFrame.cpp      the frame: update, drawing, clicks
//   QuillhavenClock.cpp      the timed purchases, the day and its pay, the HUD counters
//   QuillhavenLevel.cpp      the level file and its sections
//   QuillhavenLotState.cpp   the lots' states in the variable store
//   QuillhavenResume.cpp     the level left and resumed
//   QuillhavenProgress.cpp   the player's lasting progress, unlocks and restart
//   QuillhavenGoals.cpp      goals, the level's finish and its score
//   QuillhavenMeters.cpp     the happiness and environment meters, recycled materials
//   QuillhavenLotEvents.cpp  the lots' events: work sounds, meters, goals
//   QuillhavenScript.cpp     the level script
//   QuillhavenArrows.cpp     the level script's pointing arrows
//   QuillhavenTraffic.cpp    the traffic of the paths and the totals by structure
//   QuillhavenActions.cpp    the player's actions and the energy district's placement
//   QuillhavenPending.cpp    the calls into the achievements still to come
//   QuillhavenPopups.cpp     the HUD's floating numbers and icons
//   QuillhavenNumberFont.cpp figures, the number font and the clip rectangle
//   QuillhavenFlowers.cpp    the leaf effect behind the score box
class CQuillhaven : public CPuzzle, public CLotObserver, public ITownGame {
 public:
  static constexpr std::size_t kDistrictUpgradeCount = 6;
  static constexpr std::size_t kGreenTechCount = 13;
  static constexpr std::size_t kSmartGridCount = 4;
  static constexpr std::size_t kNatureCount = 3;
  static constexpr std::size_t kCampaignLevels = 45;
  static constexpr std::size_t kAchievementCount = 45;
  static constexpr std::size_t kNumberStyles = 4;  // "w", "g", "y" and "o"
  static constexpr std::size_t kNumberSignCount = 4;  // dollar, plus, comma, minus
  static constexpr std::int16_t kMenuButtonLeft = 976;
  // The desk's calendar, in interface font 8.
  static constexpr int kCalendarFont = 8;
  // The sounds of the menu button and of a click on open ground.
  static constexpr std::u16string_view kButtonOverSound = u"sounds\\button_over.wav";
  static constexpr std::u16string_view kButtonClickSound = u"sounds\\button_click.wav";
  static constexpr std::u16string_view kTabClickSound = u"sounds\\tab_click.wav";
  // The level script's arrows: four kinds, each a sequence of frames played at this speed.
  static constexpr std::int32_t kArrowKindCount = 4;
  static constexpr float kArrowFramesPerSecond = 15.0f;
  // The first frame of an arrow kind's pictures, 0 to 3 ("interface\\arrows\\arrow1_01.png" for 0).
  static std::u16string ArrowPicture(std::int32_t kind);

  // What the town's code asks for by itself: its tables, the first level's
  // file, its pictures and sounds.
  static void AddCodeRequests(CodeRequests& requests);

  // Made by the district scene's start and by "puzzle quillhaven", on the
  // current scene: takes over its lots and paths, loads the tables and the
  // images, and restores, restarts or starts the level.
  CQuillhaven();
  // Puts the level's state into the variable store and lets go of the lots.
  ~CQuillhaven() override;

  // The game mode.
  void Update(float dt) override;
  void Render() override;
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
  void OnLostDevice() override;
  void OnResetDevice() override;
  ITownGame* AsTownGame() override { return this; }

  // The lots' events.
  void OnLotEvent(CLotSubject* subject, std::int32_t event) override;

  // What the engine asks of the town.
  void UpdateScene() override { ShowDistrictScenery(2); }
  void DemolishStructureConfirmed() override;
  void RestartLevel() override;
  bool IsSandboxMode() const override { return sandboxMode; }
  std::int32_t District() const override { return ivars[iDistrict]; }
  // The dialogue box's two events reach the level script as any game event does.
  void OnDialogueEvent(std::int32_t event) override { ScriptNotify(event, nullptr, -1); }
  std::int32_t GetScriptWaitEvent() const override;

  // Queries.
  float GetMaterials() const { return fvars[fMaterials]; }
  float GetMoney() const { return fvars[fMoney]; }
  float GetEnergyCredits() const { return fvars[fEnergyCredits]; }
  float GetShownMaterials() const { return fvars[fShownMaterials]; }
  float GetShownMoney() const { return fvars[fShownMoney]; }
  float GetShownEnergyCredits() const { return fvars[fShownEnergyCredits]; }
  // The smart grid that is on, 0 to 3 (the lowest when a damaged save has several); -1 none.
  std::int32_t GetActiveSmartGrid() const;
  std::int32_t GetCurrentDay() const;
  std::int32_t GetDaysForBonus() const { return ivars[iDaysForBonus]; }
  std::int32_t GetSandboxLevel() const override { return sandboxLevel; }
  bool AllDistrictUpgradesPurchased() const;
  // Green techs 0 to 4 are the homes', 5 to 7 the commerce's, 8 to 12 the energy facilities'.
  bool AllResidentialResearched() const;
  bool AllCommercialResearched() const;
  bool AllFacilitiesResearched() const;
  std::int32_t GetDistrictVisitCount() const { return ivars[iDistrictVisits]; }
  float GetMaxStarBonus();
  float GetScoreboxStarBonusTime();

  // Every value of the bank back to its start.
  void ResetLevelState();
  // Reads the ten data tables.
  void LoadParameterFiles();

  // Selection: a lot given, or else the lot of the id.
  void SelectLot(CLot* lot, std::int32_t lotId);
  void DeselectLot();
  void ClearLotHighlights();
  // The lot under the point that the player may select now; null when none.
  CLot* LotAtPoint(std::int16_t x, std::int16_t y);
  // The district's green stage: mode 1 at the level's start, 2 for "updatescene".
  void ShowDistrictScenery(std::int32_t mode);

  // The level file: its choice and header, then the values of the level's start.
  void LoadLevel();
  // Every lot's state in the variable store (the live state, or the copy of the level's first start).
  void SaveLotState(bool snapshot);
  void RestoreLotState(bool snapshot);
  // The level as the player leaves it, and back. The restore reads and
  // removes nothing, so a profile saved while the level runs resumes it
  // again; false (logged) when the saved level cannot be played, which then
  // starts anew.
  void SaveGame();
  bool RestoreGame();

  // The player's lasting progress.
  void RestoreAchievements();
  void SaveAchievements();
  void RestoreUnlockedItems();
  void SaveUnlockedItems();
  void RestoreGreenTechResearched(bool snapshot);
  void SaveGreenTechResearched(bool snapshot);
  void RestoreCurDistrictUpgrades(bool snapshot);
  void SaveCurDistrictUpgrades(bool snapshot);
  void RestoreLevelStarRatings();
  void SaveLevelStarRatings();
  // A won level's lasting progress into the store: its stars, visits and unlocks.
  void SavePlayerProgress();

  // The level save's parts and names (QuillhavenResume*.cpp, QuillhavenProgress.cpp).
  // The prefix of the level's keys: the sandbox level, 0 in the campaign.
  std::int32_t SavePrefix() const;
  // "sb<level>_" in the sandbox, which keeps its district's lots and upgrades
  // apart from the campaign's; empty in the campaign.
  std::u16string DistrictPrefix() const;
  // The sandbox's own name for a district key once it has written it, else the campaign's.
  std::u16string OwnDistrictKey(std::u16string_view name) const;
  // The tag that marks the level saved for resuming, and the one of a level-end sequence under way.
  std::u16string RestoreFlag() const;
  std::u16string LevelEndFlag() const;
  void SaveGameVars(std::int32_t prefix);
  void RestoreGameVars(std::int32_t prefix);
  void SaveLevelGoals();
  void RestoreLevelGoals();
  void SavePopUps();
  void RestorePopUps();
  void SaveLevelScriptState();
  void RestoreLevelScriptState();
  // Every running work's and purchase's looping sound again.
  void RestoreSounds();

  // Meters and goals.
  void RecalculateMeters();
  // The goals that the town meets at the level's start are raised or counted off.
  void AdjustGoalTargets();
  // The level script hears of a game event: a front wait for it may be met
  // and the script run on; an event nothing waits for at the front is lost.
  virtual void ScriptNotify(std::int32_t event, CLot* lot, std::int32_t id);
  // Whether the front wait matches the event; on a match it goes and the script runs on.
  void ScriptHandleWaitForEvent(std::int32_t event, CLot* lot, std::int32_t id);
  // Carries out the commands from the front up to the next wait or the end.
  void ExecuteScript();
  // Plays a dialogue sequence in front of the level script.
  virtual void SpawnDialogue(std::u16string_view command);
  // A pointing arrow of kind 0 to 3 at (x, y), in place of any arrow of that
  // id; a kind without pictures makes none. Removing an id without an arrow does nothing.
  void SpawnArrowPointer(std::int32_t id, std::int32_t kind, float x, float y);
  void RemoveArrowPointer(std::int32_t id);
  // What one day pays, recomputed; also paid unless only recomputing.
  void UpdateDailyIncome(bool recomputeOnly);

  // Traffic. The spawn clocks from the level's parameters.
  void InitVehicleSpawn();
  // Each starts at most one vehicle, on a path drawn at random; a path still driving drops it.
  void SpawnBikes();
  void SpawnCars();
  void SpawnScooters();
  // Holds road vehicles at corners while another moving vehicle is near, and lets them go once clear.
  void UpdateTraffic();
  // The daily credits and income of the built lots by structure group, and the old and new homes' sums.
  void RecalculateStructureTotals();
  // Relocating an energy facility.
  void RelocateFacilityToSelectedLot();
  void CancelRelocateFacility();

  // HUD pop-ups. A number of kind 8 to 10 floats from (x, y), centred on it;
  // icons wait in queues and leave one per "icon_popup_emit_time".
  void SpawnPopup(std::int32_t kind, float x, float y, float dy, float value, bool withCurrencySign);
  // Environment and happiness icons above a lot (the width is not used).
  void QueueCounterPopups(float x, float y, float width, float height, std::int32_t environmentCount,
                          std::int32_t happinessCount);
  // Money and energy-credit icons above a lot, in that lot's queues (the width is not used).
  void QueueLotPopups(std::int32_t lotId, float x, float y, float width, float height, std::int32_t moneyCount,
                      std::int32_t wattsCount);
  // Energy-credit (kind 4) or materials (kind 5) icons at the desk.
  void SpawnIconPopups(std::int32_t kind, float x, float y, std::int32_t count);
  void UpdatePopups(float dt);
  void RenderPopups();

  // Figures: digits grouped by three with the desk's separator, after the
  // desk's currency sign, a plus and a minus as asked.
  std::u16string FormatNumber(std::int32_t value, bool withCurrencySign, bool withPlusSign) const;
  // The number font in style 0 to 3; MeasureNumberText gives style 0's width.
  void DrawNumberText(std::int32_t style, std::u16string_view text, float x, float y, std::int32_t alpha);
  float MeasureNumberText(std::u16string_view text) const;
  float GetNumberTextHeight() const;
  // Cuts drawing to the rectangle, in logical pixels; none gives the whole screen back.
  static void SetDeviceViewport(const std::optional<platform::Rect>& viewport);

  // The leaf effect: started by the score box, on until the town goes.
  void StartFlowerEffect();
  void UpdateFlowerEffect(float dt);
  void RenderFlowerEffect();
  void ClearFlowerEffect();
  void ReleaseFlowerSprites();
  void RestoreFlowerSprites();

  // The level file's sections, each read from the open file to its end marker.
  void LoadLevelParameters(ArchiveFile& file);
  void LoadLevelScript(ArchiveFile& file);
  void LoadLevelGoals(ArchiveFile& file);
  // A goal's text as the desk shows it: its counters, or its own target for
  // the income, credit and meter goals.
  std::u16string GoalText(const LevelGoal& goal) const;
  // Advances the goals of a kind (a goal type) after what the lot, or the
  // town, did; nothing in the sandbox.
  void UpdateLevelGoals(std::int32_t kind, CLot* lot);
  // Takes back the goal progress that the lot's works made.
  void UndoLotGoalProgress(CLot* lot);
  // The meters gain or lose what a lot's finished work changed (events 13, 15 and 17).
  void UpdateMetersLotChange(CLot* lot, std::int32_t event);
  // The meters gain the district upgrade being bought.
  void DistrictUpgradeUpdateMeters();
  // Marks a district upgrade bought and applied, and its row of the district's tracking.
  void MarkDistrictUpgradeBought(std::size_t upgrade);
  // A demolition gives back a share of the materials that the structure and its upgrades took.
  void RecycleDemolitionMaterials(CLot* lot);
  // With no goal left the level ends and is scored.
  void CheckForLevelFinish();
  void ComputeLevelScore();
  // Happiness and environment in percent of the district's maximum; 0 for a maximum of 0.
  float HappinessPercent() const;
  float EnvironmentPercent() const;
  std::int32_t GetStarBonus() const { return ivars[iStarBonus]; }
  float GetHappiness() const { return fvars[fHappiness]; }
  float GetMaxHappiness() const { return fvars[fMaxHappiness]; }
  float GetEnvironment() const { return fvars[fEnvironment]; }
  float GetMaxEnvironment() const { return fvars[fMaxEnvironment]; }
  float GetLevelStars() const { return fvars[fLevelStars]; }
  float GetScoreTotal() const { return fvars[fScoreTotalCopy]; }
  float GetCampaignStars() const { return fvars[fCampaignStars]; }
  float GetMaterialsBonus() const { return fvars[fMaterialsBonus]; }
  float GetMoneyBonus() const { return fvars[fMoneyBonus]; }
  float GetEnergyCreditsBonus() const { return fvars[fEnergyCreditsBonus]; }
  float GetDayBonus() const { return fvars[fDayBonus]; }
  // Some lot is the district's own and empty.
  bool AnyLotInFlaggedState() const;

  // The player's actions, run by the desk's commands: each reads the pressed
  // button from the desk and checks everything it needs before it changes
  // anything. A button the tables do not know does nothing but refresh the desk.
  void BuildStructure();
  // Asks the demolish question; its yes comes back as DemolishStructureConfirmed.
  void DemolishStructure();
  // Upgrades and paints.
  void UpgradeStructure();
  void ToggleRelocateFacility();
  void ResearchGreenTech();
  void PurchaseDistrictUpgrade();
  void BuyMaterials();
  void ToggleSmartGrid();
  void SellEnergyCredits();
  void ConsultDistrictRep();
  void ShowGreenGuideFactoid();
  // The energy district's placement rules: the lot's well-placed mark by its group and id.
  void UpdateFacilityPlacement(CLot* lot);
  // A lot that can shade a solar facility changed: the facilities it shaded are well placed again.
  void RecheckSolarNeighbours(std::int32_t lotId);
  bool HasBadlyPlacedFacility(std::int32_t group) const;
  bool HasOpenGoalOfType(std::int32_t goalType) const;
  bool HasOpenNatureBuildGoal() const;
  // The looping sounds of the town's timed purchases, stopped by name when they end.
  static constexpr std::u16string_view kResearchStartSound = u"sounds\\research_start.wav";
  static constexpr std::u16string_view kMaterialsStartSound = u"sounds\\materials_start.wav";
  static constexpr std::u16string_view kDistrictUpgradeStartSound = u"sounds\\district_upgrade_start.wav";
  static constexpr std::u16string_view kResearchCompleteSound = u"sounds\\research_complete.wav";
  static constexpr std::u16string_view kMaterialsCompleteSound = u"sounds\\materials_complete.wav";
  static constexpr std::u16string_view kBikePathCompleteSound = u"sounds\\bike_path_complete.wav";
  static constexpr std::u16string_view kUpgradeCompleteSound = u"sounds\\upgrade_complete.wav";

  // Still to come with the achievements: for now it does nothing.
  void CheckAchievements(bool incomeCheck, bool districtUpgradeCheck, bool facilityCheck, std::int32_t event,
                         CLot* lot);
  // Whether the level has any goals.
  bool HasGoals() const;

  // The bank.
  std::array<bool, kBankBoolCount> bvars{};
  std::array<std::int32_t, kBankIntCount> ivars{};
  std::array<float, kBankFloatCount> fvars{};

  // The data tables and the token map.
  GameData data;

  // Unlocks and purchases of the level.
  std::array<bool, kDistrictUpgradeCount> districtUpgradeUnlocked{};
  std::array<bool, kDistrictUpgradeCount> districtUpgradeBought{};
  std::array<bool, kGreenTechCount> greenTechUnlocked{};
  std::array<bool, kGreenTechCount> greenTechResearched{};
  std::array<bool, kSmartGridCount> smartGridUnlocked{};
  std::array<std::int32_t, kNatureCount> natureUnlocked{};  // park, path, reserve

  // The scene's lots in scene order (the scene owns them), by id; the selected one.
  std::vector<CLot*> lots;
  std::map<std::int32_t, CLot*> lotsById;
  CLot* selectedLot = nullptr;
  std::vector<std::int32_t> lockedLotIds;
  // Lots that stay selectable while the player's input is off.
  std::set<std::int32_t> allowedLots;
  // Lots with work running, lot id to lot id.
  std::map<std::int32_t, std::int32_t> activeLots;

  // Null while no desk's creator is in place.
  std::unique_ptr<ITownDesk> desk;

  // The goal progress that each lot's actions made, by lot id.
  std::map<std::int32_t, std::vector<std::int32_t>> goalUndo;
  // The level's goals in file order: a goal's number is its place.
  std::vector<LevelGoal> goals;
  // The level script: its commands, front first, and its pointing arrows and
  // their kinds by arrow id. Its pause, the player's input, the clock and the
  // waiting flags are the bank's (bScriptPause, fPauseElapsed, fPauseTime,
  // bInputEnabled, bClockRunning, bWaitButtonPress, bWaitTabPress, bWaitLotSelected).
  std::deque<std::unique_ptr<ScriptCommand>> script;
  std::map<std::int32_t, std::unique_ptr<C2DAnimation>> arrowPointers;
  std::map<std::int32_t, std::int32_t> arrowKinds;
  // Set once the script's level-end command string has run; the string, kept for a resumed level.
  bool hasLevelEndEvent = false;
  std::u16string levelEndEvent;
  bool levelRestartPending = false;
  bool levelCompleted = false;
  bool sandboxMode = false;
  // -1 in the campaign.
  std::int32_t sandboxLevel = -1;

  // Changes the HUD counters have still to show, in order.
  std::deque<float> moneyChanges;
  std::deque<float> materialsChanges;
  std::deque<float> creditChanges;
  // Daily energy credits and income of the built lots, by structure group.
  std::map<std::int32_t, float> creditsByStructure;
  std::map<std::int32_t, float> incomeByStructure;
  // Stars of campaign levels 1 to 45 (entry level - 1), -1 for none.
  std::array<std::int32_t, kCampaignLevels> levelStarRatings{};
  std::array<bool, kAchievementCount> achievementsEarned{};
  std::array<bool, kStructureGroupCount> groupsBuilt{};
  std::array<bool, kDistrictUpgradeCount> districtUpgradesApplied{};
  std::array<std::array<bool, kDistrictCount>, kDistrictUpgradeCount> districtUpgradeTracking{};

  // The scene's vehicle paths of type road and bike path (the scene owns them).
  std::vector<CPath*> roadPaths;
  std::vector<CPath*> bikePaths;

  // Live pop-ups and the queues that feed them; the per-lot lists by lot id.
  PopupList numberPopups;
  PopupList environmentPopupQueue;
  PopupList environmentPopups;
  PopupList happinessPopupQueue;
  PopupList happinessPopups;
  PopupList materialsPopupQueue;
  PopupList materialsPopups;
  PopupList wattsPopupQueue;
  PopupList wattsPopups;
  LotPopupLists lotMoneyPopupQueue;
  LotPopupLists lotMoneyPopups;
  LotPopupLists lotWattsPopupQueue;
  LotPopupLists lotWattsPopups;

  std::vector<FlowerSprite> flowerSprites;
  bool flowerEffectOn = false;
  float flowerSpawnElapsed = 0.0f;
  std::int16_t fallingLeafCount = 0;
  std::int16_t flowerCount = 0;
  bool firstUpdate = false;

  // Images.
  std::unique_ptr<C2DObject> continueBox;
  std::unique_ptr<C2DObject> menuButtonImage;
  std::unique_ptr<C2DObject> menuButtonHoverImage;
  platform::Rect menuButtonRect{};
  std::array<std::unique_ptr<C2DObject>, 6> scoreIcons;
  std::array<std::unique_ptr<C2DObject>, 4> gridGlowImages;
  std::array<std::array<std::unique_ptr<C2DObject>, 10>, kNumberStyles> numberDigits;
  std::array<std::array<std::unique_ptr<C2DObject>, kNumberSignCount>, kNumberStyles> numberSigns;
  std::unique_ptr<C2DObject> lockedIcon;
  std::unique_ptr<C2DObject> checkmarkIcon;
  std::vector<std::unique_ptr<C2DObject>> facilityImages;

 private:
  // The construction's steps.
  void TakeOverLots();
  void TakeOverPaths();
  void LoadImages();
  void StartLevel(bool restart);
  void ShowBoughtDistrictUpgrades();
  float CalendarX();
  // A district lot's construction ends the district upgrade being bought.
  void FinishDistrictConstruction(CLot& lot);
  // The level script's commands, one at a time; each says what it did to the trace.
  void RunScriptCommand(const ScriptCommand& command);
  void RunDeskScriptCommand(const ScriptCommand& command);
  // The player's input, the desk's tabs and buttons with it, on or off.
  void SetPlayerInput(bool on);
  // The front command when it is a wait; null otherwise.
  const ScriptCommand* FrontWait() const;
  // The script's pause is over.
  void EndScriptPause();
  // A level's finish under way: the script it wakes may end up testing for it again.
  bool levelFinishing_ = false;
  // The destructor's: every lot lets go of the town and its desk.
  void ReleaseLots();
  // The second half of the frame: the desk, the menu button's hover, arrows, pop-ups and the HUD counters.
  void UpdateResourceCounters(float dt);
  // The timed purchases and the day clock of a frame; each ends in the frame its time is reached.
  void UpdateResearch(float dt);
  void UpdateMaterialsPurchase(float dt);
  void UpdateCreditSale(float dt);
  void UpdateDistrictUpgradePurchase(float dt);
  void UpdateDayClock(float dt);
  // The HUD counters of money, materials and energy credits, one step toward their real values.
  void UpdateCounters(float dt);
  // The lot under the mouse lights up (and shows the facility being moved over an empty lot).
  void UpdateLotHover();
  // A payment from the bank, with the HUD's floating numbers and counters.
  void PayMoney(float money);
  void PayMaterials(float materials);
  // The selected lot if it is idle and empty (or occupied); null otherwise.
  CLot* IdleSelectedLot(bool occupied) const;
  // The scene's bike paths, speed bumps, bus stops or scooter stands of a district upgrade; others show nothing.
  void ShowUpgradeScenery(std::int32_t upgrade, bool fade, bool sparkle);
  // The desk's pressed button, -1 without a desk; the desk's buttons refreshed.
  std::int32_t PressedButton() const;
  void RefreshDeskButtons();
  bool CanPay(float money, float materials) const;
  // Whether the day clock's length cannot count (it has been logged).
  bool dayLengthReported_ = false;
  // Whether any lot may have icons queued or live; false once a walk found none.
  bool lotPopupsPending_ = false;
  // FormatNumber of any value that a 32-bit one negated can give.
  std::u16string FormatFigure(std::int64_t value, bool withCurrencySign, bool withPlusSign) const;
  void SpawnFlowerSprite();
  // The three spawn clocks, outside the energy and waste district.
  void UpdateSpawnClocks(float dt);
  // Whether another moving vehicle is within the road path's far distance of its segment's end.
  bool CornerBlocked(std::size_t road) const;
  // The desk and every image the town holds, in the order of the device-loss pair.
  template <typename Call>
  void ForEachDeviceHolder(Call call);

  // The road paths that the traffic lets go and looks at this frame, by index;
  // sized for every road path once, so that no frame allocates.
  std::vector<std::size_t> cornerRestarts_;
  std::vector<std::size_t> cornerChecks_;
};
