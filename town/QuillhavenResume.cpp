// The level as the player leaves it, and back: the bank, the HUD counters'
// queues, the lots at work, the desk (while the script has commands), the
// lots' states, the script, the unlocks, the goals, the pop-ups, the locked
// lots and a level-end sequence under way. Every key
// carries the level's prefix P (the sandbox level, 0 in the campaign), so each
// sandbox level and the campaign keep their own save. Every count is written,
// 0 too, so that nothing of an earlier, longer save is read back; a list
// stops at its first entry missing from the store, whatever its count says;
// texts may be longer than one state and are kept in pieces.
#include <cmath>
#include <deque>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/script/StateList.h"
#include "town/Lot.h"
#include "town/LotSounds.h"
#include "town/Quillhaven.h"
#include "town/StoreValues.h"
#include "town/TownSounds.h"

namespace {

constexpr std::size_t kFloatsPerState = 10;
constexpr std::size_t kFloatStates = (kBankFloatCount + kFloatsPerState - 1) / kFloatsPerState;

// The names of one HUD counter's queue of changes.
struct CounterQueue {
  std::u16string_view count;
  std::u16string_view item;
};
constexpr CounterQueue kMoneyQueue{u"g_mo_num_%d", u"g_mo_q_%d_%d"};
constexpr CounterQueue kMaterialsQueue{u"g_ma_num_%d", u"g_ma_q_%d_%d"};
constexpr CounterQueue kCreditQueue{u"g_w_num_%d", u"g_w_q_%d_%d"};

void SaveCounterQueue(const CounterQueue& names, std::int32_t prefix, const std::deque<float>& changes) {
  WriteTag(FormatW(names.count, prefix), static_cast<std::int32_t>(changes.size()));
  std::int32_t index = 0;
  for (const float change : changes) {
    WriteText(FormatW(names.item, prefix, index++), FormatW(u"%f", change));
  }
}

void RestoreCounterQueue(const CounterQueue& names, std::int32_t prefix, std::deque<float>& changes) {
  const std::int32_t count = ReadTag(FormatW(names.count, prefix));
  std::u16string value;
  for (std::int32_t index = 0; index < count && ReadText(FormatW(names.item, prefix, index), value); ++index) {
    changes.push_back(StateListReader(value).Real());
  }
}

bool ValidDistrict(std::int32_t district) { return district >= 0 && district < kDistrictCount; }

}  // namespace

std::u16string CQuillhaven::LevelEndFlag() const { return FormatW(u"%d_g_in_level_end_event", SavePrefix()); }

void CQuillhaven::SaveGame() {
  DebugLog(u"CQuillhaven::SaveGame: %d", ivars[iGoalsLeft]);
  WriteTag(RestoreFlag(), 1);
  const std::int32_t prefix = SavePrefix();
  SaveGameVars(prefix);
  SaveCounterQueue(kMoneyQueue, prefix, moneyChanges);
  SaveCounterQueue(kMaterialsQueue, prefix, materialsChanges);
  SaveCounterQueue(kCreditQueue, prefix, creditChanges);
  WriteTag(FormatW(u"%d_g_num_lot_active", prefix), static_cast<std::int32_t>(activeLots.size()));
  std::int32_t index = 0;
  for (const auto& [id, lot] : activeLots) {
    WriteTag(FormatW(u"%d_g_lot_active_%d", prefix, index++), lot);
  }
  if (desk && !script.empty()) {
    desk->SaveState();
  }
  SaveLotState(false);
  SaveLevelScriptState();
  SaveLevelGoals();
  SaveUnlockedItems();
  SaveGreenTechResearched(false);
  SaveCurDistrictUpgrades(false);
  SavePopUps();
  WriteTag(FormatW(u"g_num_locked_lots_%d", prefix), static_cast<std::int32_t>(lockedLotIds.size()));
  index = 0;
  for (const std::int32_t id : lockedLotIds) {
    WriteTag(FormatW(u"g_locked_lot_%d_%d", prefix, index++), id);
  }
  WriteTag(LevelEndFlag(), hasLevelEndEvent ? 1 : 0);
  if (hasLevelEndEvent) {
    WriteText(FormatW(u"%d_g_level_end_event_str", prefix), levelEndEvent);
  }
}

bool CQuillhaven::RestoreGame() {
  DebugLog(u"CQuillhaven::RestoreGame");
  const std::int32_t prefix = SavePrefix();
  // Every lot's key and every table the town reads is the district's: a save
  // naming none of the nine cannot be played.
  const std::int32_t district = ReadTag(FormatW(u"%d_g_var_i_%d", prefix, static_cast<std::int32_t>(iDistrict)));
  if (!ValidDistrict(district)) {
    DebugLog(u"CQuillhaven::RestoreGame - the save names district %d: the level starts anew", district);
    return false;
  }
  selectedLot = nullptr;
  RestoreGameVars(prefix);
  RestoreCounterQueue(kMoneyQueue, prefix, moneyChanges);
  RestoreCounterQueue(kMaterialsQueue, prefix, materialsChanges);
  RestoreCounterQueue(kCreditQueue, prefix, creditChanges);
  const std::int32_t active = ReadTag(FormatW(u"%d_g_num_lot_active", prefix));
  for (std::int32_t index = 0; index < active; ++index) {
    const auto id = FindTag(FormatW(u"%d_g_lot_active_%d", prefix, index));
    if (!id) {
      break;
    }
    activeLots[*id] = *id;
  }
  RestoreLotState(false);
  RestoreUnlockedItems();
  RestoreGreenTechResearched(false);
  RestoreCurDistrictUpgrades(false);
  RestoreLevelGoals();
  RestoreLevelScriptState();
  RestorePopUps();
  RestoreSounds();
  const std::int32_t locked = ReadTag(FormatW(u"g_num_locked_lots_%d", prefix));
  for (std::int32_t index = 0; index < locked; ++index) {
    const auto id = FindTag(FormatW(u"g_locked_lot_%d_%d", prefix, index));
    if (!id) {
      break;
    }
    lockedLotIds.push_back(*id);
  }
  if (desk && !script.empty()) {
    desk->RestoreState();
  }
  if (ReadTag(LevelEndFlag()) == 1) {
    // The level-end sequence under way starts over.
    hasLevelEndEvent = true;
    ReadText(FormatW(u"%d_g_level_end_event_str", prefix), levelEndEvent);
    fvars[fShownMoney] = fvars[fMoney];
    fvars[fShownMaterials] = fvars[fMaterials];
    fvars[fShownEnergyCredits] = fvars[fEnergyCredits];
    if (gEventManager != nullptr) {
      gEventManager->RunCommands(levelEndEvent, nullptr);
    }
  }
  return true;
}

void CQuillhaven::SaveGameVars(std::int32_t prefix) {
  StateListWriter flags;
  for (const bool flag : bvars) {
    flags.Bool(flag);
  }
  WriteText(FormatW(u"g_bvars_%d", prefix), flags.Finish());
  for (std::size_t i = 0; i < kBankIntCount; ++i) {
    WriteTag(FormatW(u"%d_g_var_i_%d", prefix, i), ivars[i]);
  }
  for (std::size_t k = 0; k < kFloatStates; ++k) {
    StateListWriter reals;
    for (std::size_t i = k * kFloatsPerState; i < kBankFloatCount && i < (k + 1) * kFloatsPerState; ++i) {
      reals.Real(fvars[i]);
    }
    // A float near its largest is 46 characters: ten of them need pieces.
    WriteText(FormatW(u"g_fvars_%d_%d", prefix, k), reals.Finish());
  }
}

void CQuillhaven::RestoreGameVars(std::int32_t prefix) {
  std::u16string value;
  const bool saved = ReadText(FormatW(u"g_bvars_%d", prefix), value);
  if (saved) {
    StateListReader flags(value);
    for (auto&& flag : bvars) {
      flag = flags.Bool();
    }
  }
  for (std::size_t i = 0; i < kBankIntCount; ++i) {
    ivars[i] = ReadTag(FormatW(u"%d_g_var_i_%d", prefix, i));
  }
  if (!saved) {
    return;
  }
  for (std::size_t k = 0; k < kFloatStates; ++k) {
    if (!ReadText(FormatW(u"g_fvars_%d_%d", prefix, k), value)) {
      continue;
    }
    DebugLog(u"restore fvar: %s", value);
    StateListReader reals(value);
    for (std::size_t i = k * kFloatsPerState; i < kBankFloatCount && i < (k + 1) * kFloatsPerState; ++i) {
      fvars[i] = reals.Real(fvars[i]);
    }
  }
}

void CQuillhaven::RestoreSounds() {
  for (const CLot* lot : lots) {
    const std::int32_t sound = lot->GetActionSound();
    if (sound >= 0 && static_cast<std::size_t>(sound) < kActionSoundFiles.size()) {
      PlayTownSound(kActionSoundFiles[static_cast<std::size_t>(sound)], true);
    }
  }
  if (bvars[bResearching]) {
    PlayTownSound(kResearchStartSound, true);
  }
  if (bvars[bBuyingDistrictUpgrade]) {
    PlayTownSound(kDistrictUpgradeStartSound, true);
  }
  if (bvars[bBuyingMaterials]) {
    PlayTownSound(kMaterialsStartSound, true);
  }
}
