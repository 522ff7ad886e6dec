// The district tab's drawing: the shown group's progress box and, over a
// district upgrade, its box.
#include <cmath>
#include <cstddef>

#include "desk/Desk.h"
#include "desk/DeskInfoBox.h"
#include "desk/DistrictTab.h"
#include "engine/resources/Numeric.h"
#include "town/ButtonTables.h"
#include "town/Quillhaven.h"

namespace {

// Draws the district tab's extras on top of the base tab, and only while the tab is active and has
// a desk. Render asks ChooseProgress for the shown group's line and, on the upgrades row, draws
// the box of the upgrade under the mouse unless a purchase is running. That row therefore shows
// either progress or a box, not both. Everything comes from the town's values, its records and the
// button states that UpdateButtons left, and amounts are cut to whole numbers before they are
// formatted.
constexpr std::int32_t kFiguresDy = 2;
// The X values are passed on as they are, while the Dy values are added to the box's top: with a
// top of 400 the costs stand at 402 and the effects at 471.
constexpr float kMoneyX = 231.0f;
constexpr float kMaterialsX = 321.0f;
constexpr std::int32_t kEffectsDy = 71;
constexpr float kHappinessX = 32.0f;
constexpr float kEnvironmentX = 128.0f;

}  // namespace

// An empty result means no box at all, while a Progress without a share still shows its text. The
// first group always returns a line, and the smart grids fall to the default and have none.
std::optional<CDistrictTab::Progress> CDistrictTab::ChooseProgress() const {
  const auto& bank = town_.fvars;
  switch (CurrentGroup()) {
    case kDistrictGroup: {
      const float length = bank[fTimePerDay];
      const std::u16string text =
          town_.data.DeskText(kTaxIncomeText) + u" " +
          town_.FormatNumber(TruncateTo<std::int32_t>(bank[fDailyIncome]), true, false) + u"   " +
          town_.data.DeskText(kEnergyCreditsText) + u" " +
          town_.FormatNumber(TruncateTo<std::int32_t>(bank[fDailyEnergyCredits]), false, false);
      // A day of no length has no share to show.
      return Progress{text, length > 0.0f && std::isfinite(length)
                                ? std::optional<float>(bank[fTimeOfDay] / length)
                                : std::nullopt};
    }
    case kDistrictMaterialsGroup:
      if (town_.bvars[bBuyingMaterials]) {
        // The share is elapsed time times rate, so 5 elapsed at a rate of 0.1 gives 0.5. It is not
        // clamped here.
        return Progress{town_.data.DeskText(kBuyMaterialsText), bank[fMaterialsElapsed] * bank[fMaterialsRate]};
      }
      break;
    case kDistrictUpgradesGroup:
      if (town_.bvars[bBuyingDistrictUpgrade]) {
        return Progress{town_.data.DeskText(kBuyUpgradeText),
                        bank[fDistrictUpgradeElapsed] * bank[fDistrictUpgradeRate]};
      }
      break;
    case kDistrictWattsGroup:
      if (town_.bvars[bSellingEnergyCredits]) {
        return Progress{town_.data.DeskText(kSellCreditsText), bank[fCreditSaleElapsed] * bank[fCreditSaleRate]};
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

void CDistrictTab::Render() {
  CDeskTab::Render();
  // The desk is tested because its centre places the progress box below.
  if (!IsActive() || Desk() == nullptr) {
    return;
  }
  const std::optional<Progress> progress = ChooseProgress();
  if (!town_.bvars[bBuyingDistrictUpgrade] && CurrentGroup() == kDistrictUpgradesGroup) {
    RenderUpgradeBox(ButtonUnderMouse());
  }
  if (progress) {
    progress_.Render(Desk()->ClosedDeskCentre(), progress->text, progress->share);
  }
}

void CDistrictTab::RenderUpgradeBox(std::int32_t button) {
  const std::int32_t upgrade = ButtonToDistrictUpgrade(button);
  const auto record = town_.data.districtUpgradeRecords.find(upgrade);
  // The record is not read until both tests pass: the upgrade must index the bought table and also
  // have an entry in the records.
  if (upgrade < 0 || static_cast<std::size_t>(upgrade) >= town_.districtUpgradeBought.size() ||
      record == town_.data.districtUpgradeRecords.end()) {
    return;
  }
  const DistrictUpgradeRecord& item = record->second;
  const bool bought = town_.districtUpgradeBought[static_cast<std::size_t>(upgrade)];
  const std::int32_t top = desk_info::BoxTop(*infoBox_);
  desk_info::DrawHead(bought ? *boughtBox_ : *infoBox_, top, item.name, item.description);
  // A bought upgrade shows only its name and description, without costs or effects.
  if (!bought) {
    const auto figure = [this](float value, bool withCurrencySign) {
      return town_.FormatNumber(TruncateTo<std::int32_t>(value), withCurrencySign, false);
    };
    const auto figuresY = static_cast<float>(top + kFiguresDy);
    const auto effectsY = static_cast<float>(top + kEffectsDy);
    desk_info::DrawFigure(figure(item.money, true), item.money, kMoneyX, figuresY);
    desk_info::DrawFigure(figure(item.materials, false), item.materials, kMaterialsX, figuresY);
    desk_info::DrawText(figure(item.happiness, false), kHappinessX, effectsY);
    desk_info::DrawText(figure(item.environment, false), kEnvironmentX, effectsY);
  }
  // This is the state UpdateUpgradeButtons set, so the icons give the same reasons as the button.
  // With no overlay the box stays ungrayed.
  const std::int32_t overlay = ButtonState(button);
  if (overlay == kOverlayNone) {
    return;
  }
  desk_info::DrawGray(*grayBox_, top);
  // The icons of the set bits stand from right to left: locked, done, no money, no materials.
  std::int32_t x = static_cast<std::int32_t>(desk_info::kBoxX) + grayBox_->width - noMaterialsIcon_->width;
  // The no-materials icon's size sets the corner for whichever icon comes first, so the icons are
  // expected to share one size.
  const std::int32_t y = top + grayBox_->height - noMaterialsIcon_->height;
  const std::pair<std::int32_t, C2DObject*> icons[] = {{kOverlayLocked, lockedIcon_.get()},
                                                       {kOverlayDone, checkmarkIcon_.get()},
                                                       {kOverlayNoMoney, noMoneyIcon_.get()},
                                                       {kOverlayNoMaterials, noMaterialsIcon_.get()}};
  // Bits that are not set leave no gap. For an overlay of 3 (no money and no materials) the money
  // icon takes the corner and the materials icon stands one icon width to its left.
  for (const auto& [bit, icon] : icons) {
    if ((overlay & bit) != 0) {
      icon->RenderAt(static_cast<float>(x), static_cast<float>(y), 0.0f, CSceneObject::kKeepAlpha);
      x -= icon->width;
    }
  }
}
