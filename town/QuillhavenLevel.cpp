// The level file: which file a level reads, its header, and the per-level
// values taken from the parameter table once it is read.
#include <string>

#include "engine/resources/Numeric.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "town/LevelFile.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

// A tag read as a count from 1: one below 1 (an absent tag included) is 1, and is stored so.
std::int32_t CountFromOne(std::u16string_view tag) {
  if (gVariableStore == nullptr) {
    return 1;
  }
  const auto value = static_cast<std::int16_t>(gVariableStore->GetTag(tag));
  if (value >= 1) {
    return value;
  }
  gVariableStore->SetTag(tag, 1);
  return 1;
}

// The time of a timed action and the share of it that one second is.
void SetDuration(std::array<float, kBankFloatCount>& fvars, BankFloat time, BankFloat rate, float seconds) {
  fvars[time] = seconds;
  fvars[rate] = seconds > 0.0f ? 1.0f / seconds : 0.0f;
}

}  // namespace

void CQuillhaven::LoadLevel() {
  std::u16string path;
  if (sandboxMode) {
    ivars[iLevel] = sandboxLevel;
    path = FormatW(u"text\\sandbox_%d.csv", sandboxLevel);
  } else {
    ivars[iLevel] = CountFromOne(u"cur_level");
    path = FormatW(u"text\\level_%d.csv", ivars[iLevel]);
  }
  // Set by the level's parameters when they name the days.
  ivars[iDaysForBonus] = -1;
  // A missing file reads as an empty one.
  if (auto file = OpenUnicodeText(path)) {
    const LevelHeader header = ReadLevelHeader(*file, data.tokens, path);
    // The file already chosen stays the one read, whatever level it names.
    ivars[iLevel] = header.level.value_or(ivars[iLevel]);
    ivars[iDistrict] = header.district.value_or(ivars[iDistrict]);
  }

  if (ivars[iDaysForBonus] == -1) {
    ivars[iDaysForBonus] = TruncateTo<std::int32_t>(data.Parameter(kDefaultDaysForBonusParameter));
  }
  fvars[fDaysPerMonth] = data.Parameter(kMaxDaysPerMonthParameter);
  fvars[fTimePerDay] = data.Parameter(kMaxTimePerDayParameter);
  fvars[fLowMaterialsThreshold] = data.Parameter(kLowMaterialsThresholdParameter);
  fvars[fLowMoneyThreshold] = data.Parameter(kLowMoneyThresholdParameter);
  fvars[fLowWattsThreshold] = data.Parameter(kLowWattsThresholdParameter);
  fvars[fFlashTime] = data.Parameter(kResourceCounterFlashTimeParameter);
  fvars[fLotBuildTime] = data.Parameter(kLotBuildTimeParameter);
  fvars[fLotUpgradeTime] = data.Parameter(kLotUpgradeTimeParameter);
  fvars[fLotDemolishTime] = data.Parameter(kLotDemolishTimeParameter);
  fvars[fIconPopupDx] = data.Parameter(kIconPopupDxParameter);
  fvars[fIconPopupDy] = data.Parameter(kIconPopupDyParameter);
  fvars[fIconPopupTtl] = data.Parameter(kIconPopupTtlParameter);
  fvars[fNumberPopupDx] = data.Parameter(kNumberPopupDxParameter);
  fvars[fNumberPopupDy] = data.Parameter(kNumberPopupDyParameter);
  fvars[fNumberPopupTtl] = data.Parameter(kNumberPopupTtlParameter);
  SetDuration(fvars, fMaterialsTime, fMaterialsRate, data.Parameter(kBuyMaterialsMaxTimeParameter));
  SetDuration(fvars, fDistrictUpgradeTime, fDistrictUpgradeRate,
              data.Parameter(kBuyDistrictUpgradeMaxTimeParameter));
  SetDuration(fvars, fResearchTime, fResearchRate, data.Parameter(kResearchGreentechMaxTimeParameter));
  SetDuration(fvars, fCreditSaleTime, fCreditSaleRate, data.Parameter(kSellEnergyCreditsMaxTimeParameter));
  if (const auto district = data.districtParameters.find(ivars[iDistrict]);
      district != data.districtParameters.end()) {
    fvars[fMaxHappiness] = district->second.happinessMax;
    fvars[fMaxEnvironment] = district->second.environmentMax;
  }
  fvars[fMaterials] = fvars[fShownMaterials] = data.Parameter(kStartMaterialsParameter);
  fvars[fMoney] = fvars[fShownMoney] = data.Parameter(kStartMoneyParameter);
  fvars[fEnergyCredits] = fvars[fShownEnergyCredits] = data.Parameter(kStartWattageParameter);
  InitVehicleSpawn();
  ivars[iStarBonus] = TruncateTo<std::int32_t>(data.Parameter(kMaxStarBonusParameter));
  ivars[iDistrictVisits] = CountFromOne(FormatW(u"d_%d_num_visits", ivars[iDistrict]));
}
