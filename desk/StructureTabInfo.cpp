// The structure tab's information above its row: with no lot selected what
// the town's structures earn, kind by kind; otherwise one box, of the lot's
// structure, a build or an upgrade the hovered button would make, the work
// in progress, or the empty lot.
#include <algorithm>
#include <optional>

#include "desk/Desk.h"
#include "desk/StructureTab.h"
#include "engine/resources/Numeric.h"
#include "engine/ui/InterfaceManager.h"
#include "town/ButtonTables.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

constexpr int kBoxFont = 12;
constexpr int kSmallFont = 10;
constexpr int kTextColour = 1;
constexpr int kOpaque = 255;
constexpr float kScreenHeight = 768.0f;
// From this value up a large figure takes the smaller font.
constexpr float kLargeFigure = 100000.0f;

// Positions in boxes_, in the order of kBoxImages, so kEmptyLotBox is 3 and means the fourth
// picture; the two must change together.
enum Box : std::size_t { kLotBox, kBuildBox, kUpgradeBox, kEmptyLotBox };

// The summary's kinds in display order: the old and new homes' sums, then lot groups.
constexpr std::int32_t kOldHomesSum = 20;
constexpr std::int32_t kNewHomesSum = 21;
// These numbers are keys of creditsByStructure and incomeByStructure. 20 and 21 take their names
// from the desk texts, the others from the build records of the same number.
constexpr std::int32_t kSummaryKinds[] = {kOldHomesSum, kNewHomesSum, 5, 6, 7, 8, 9, 12, 10, 13, 11, 14, 15, 16, 17, 18, 19, 26};
constexpr std::int32_t kOldCoalPlantGroup = 15;
constexpr std::int32_t kEnergyDistrict = 2;
constexpr float kSummaryColumnX[] = {20.0f, 366.0f, 710.0f};
constexpr float kSummaryRowY[] = {680.0f, 700.0f, 720.0f, 740.0f};
constexpr std::int32_t kLastSummaryRow = 3;
constexpr std::int32_t kLastSummaryColumn = 2;

// Lot description numbers of the empty lot's kinds.
constexpr std::int32_t kCommercialKind = 0;
constexpr std::int32_t kDistrictKind = 1;
constexpr std::int32_t kFacilityKind = 2;
constexpr std::int32_t kNaturalKind = 3;
constexpr std::int32_t kResidentialKind = 4;

// The button groups of a family's variants, and of the upgrades and colours.
constexpr std::int32_t kFirstVariantGroup = 8;
constexpr std::int32_t kLastVariantGroup = 16;
constexpr std::int32_t kFirstUpgradeGroup = 17;
constexpr std::int32_t kLastUpgradeGroup = 28;

void DrawText(int font, float x, float y, std::u16string_view text) {
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->DrawText(font, x, y, kTextColour, text, kOpaque);
  }
}

void Draw(C2DObject& image, float x, float y) { image.RenderAt(x, y, 0.0f, CSceneObject::kKeepAlpha); }

// 99999 still takes the box's font and 100000 the smaller one; a negative figure takes the box's
// font whatever its size.
int LargeFigureFont(float value) { return value >= kLargeFigure ? kSmallFont : kBoxFont; }

// Returns null for a missing key, and otherwise a pointer into the map, good only while that entry
// stays there.
template <typename Map>
const typename Map::mapped_type* Find(const Map& map, std::int32_t key) {
  const auto found = map.find(key);
  return found != map.end() ? &found->second : nullptr;
}

float ValueAt(const std::map<std::int32_t, float>& values, std::int32_t key) {
  const float* value = Find(values, key);
  return value != nullptr ? *value : 0.0f;
}

// A box's texts at their places, y0 being the box's top.
class BoxText {
 public:
  BoxText(const CQuillhaven& town, float top) : town_(town), top_(top) {}

  void Heading(std::u16string_view title, std::u16string_view description) const {
    DrawText(kBoxFont, 11.0f, top_ + 2.0f, title);
    if (gInterfaceManager != nullptr) {
      const platform::Rect rect{11, TruncateTo<int>(top_ + 18.0f), 393, TruncateTo<int>(top_ + 70.0f)};
      gInterfaceManager->DrawTextInRect(kBoxFont, rect, kTextColour, description, kOpaque, 0);
    }
  }
  // The upper row, 2 below the top, holds the costs; the lower row, 71 below, holds what the
  // structure yields. Of the six figures, only money and income are formatted as currency.
  void Money(float value, int font) const { Figure(231.0f, 2.0f, value, true, font); }
  void Materials(float value, int font) const { Figure(321.0f, 2.0f, value, false, font); }
  void Credits(float value, int font) const { Figure(32.0f, 71.0f, value, false, font); }
  void Income(float value, int font) const { Figure(128.0f, 71.0f, value, true, font); }
  void Happiness(float value) const { Figure(224.0f, 71.0f, value, false, kBoxFont); }
  void Environment(float value) const { Figure(320.0f, 71.0f, value, false, kBoxFont); }

 private:
  // dy counts down from the box's top: with a top of 668 the lower row is drawn at 739. The figure
  // becomes a whole number before it is formatted.
  void Figure(float x, float dy, float value, bool currency, int font) const {
    DrawText(font, x, top_ + dy, town_.FormatNumber(TruncateTo<std::int32_t>(value), currency, false));
  }

  const CQuillhaven& town_;
  float top_;
};

// Sets the box on the bottom edge of the screen: a picture 100 high starts at 668.
float BoxTop(const C2DObject& box) { return kScreenHeight - static_cast<float>(box.height); }

// A box of what a build or an upgrade costs and gives: its heading, the
// costs and the energy credits in the large-figure font, happiness and
// environment in the box's, the income in the font given. Returns the box's top.
template <typename Record>
float DrawOffer(C2DObject& box, const CQuillhaven& town, std::u16string_view title, const Record& record,
                int incomeFont) {
  const float top = BoxTop(box);
  Draw(box, 5.0f, top);
  const BoxText text(town, top);
  text.Heading(title, record.description);
  text.Money(record.money, LargeFigureFont(record.money));
  text.Materials(record.materials, LargeFigureFont(record.materials));
  text.Credits(record.energyCredits, LargeFigureFont(record.energyCredits));
  text.Income(record.income, incomeFont);
  text.Happiness(record.happiness);
  text.Environment(record.environment);
  return top;
}

}  // namespace

// Draws the base tab first and the information after it. ChooseInfo runs anew on each call, so the
// box follows the mouse without any stored choice. The lot, progress and empty lot parts use
// selectedLot without a test of their own, which the null check here allows.
void CStructureTab::Render() {
  CDeskTab::Render();
  if (!IsActive()) {
    return;
  }
  if (town_.selectedLot == nullptr) {
    DrawSummary();
    return;
  }
  const InfoChoice choice = ChooseInfo();
  switch (choice.kind) {
    case InfoChoice::kLot:
      DrawLotInfo();
      break;
    case InfoChoice::kBuild:
      DrawBuildInfo(choice.subject, choice.flags);
      break;
    case InfoChoice::kUpgrade:
      DrawUpgradeInfo(choice.subject, choice.flags);
      break;
    case InfoChoice::kProgress:
      DrawWorkProgress(choice.progressKey);
      break;
    case InfoChoice::kEmptyLot:
      DrawEmptyLotInfo();
      break;
    case InfoChoice::kNothing:
      break;
  }
}

// Gathers candidates from the button under the mouse or, with none or BACK there, from the status
// flags and the shown group, then picks by rank. On an empty idle lot with group 8 shown and no
// button hovered, both emptyLot and build are set; build wins, so the family on offer stays in
// view.
CStructureTab::InfoChoice CStructureTab::ChooseInfo() {
  if (town_.selectedLot == nullptr) {
    return {};
  }
  // What may be chosen; the first of lot, build, upgrade, progress and empty lot is shown.
  bool lot = false;
  bool emptyLot = false;
  std::optional<InfoChoice> build;
  std::optional<InfoChoice> upgrade;
  std::u16string_view progress;
  const std::int32_t button = ButtonUnderMouse();
  if (button != kNoButton && button != kBackButton) {
    if (button == kUpgradeButton || button == kDemolishButton || button == kMoveFacilityButton) {
      lot = true;
    } else if (button >= kBuildButton && button <= kBuildResidentialButton) {
      emptyLot = true;
    } else if (const std::int32_t group = ButtonToStructureGroup(button); group >= 0) {
      // ButtonState brings along the overlay bits set on the button, such as those from SetByCost,
      // so the box shows the same reason as the button.
      build = InfoChoice{InfoChoice::kBuild, group, ButtonState(button), {}};
    } else if (const std::int32_t type = ButtonToUpgradeType(button); type >= 0) {
      upgrade = InfoChoice{InfoChoice::kUpgrade, type, ButtonState(button), {}};
    }
  } else {
    // Indexed by Status, so the four keys must keep the order of its first four values.
    constexpr std::u16string_view kWorkTexts[] = {u"lot_in_construction", u"lot_being_demolished",
                                                  u"lot_being_upgraded", u"lot_being_painted"};
    const auto first = std::find(status_.begin(), status_.end(), true);
    // With no flag set this equals kStatusCount, which matches none of the tests below.
    const auto status = static_cast<std::size_t>(first - status_.begin());
    if (status < std::size(kWorkTexts)) {
      progress = kWorkTexts[status];
    } else if (status == kOccupiedIdle) {
      lot = true;
    } else if (status == kEmptyIdle) {
      emptyLot = true;
    }
    const std::int32_t group = CurrentGroup();
    if (group >= kFirstVariantGroup && group <= kLastVariantGroup) {
      // No button is hovered to lend its state, so the shortages are worked out here, with the
      // same limits as SetByCost: holding exactly the cost is enough. A lock is not looked at.
      const std::int32_t structureGroup = ButtonGroupToStructureGroup(group);
      std::int32_t flags = kOverlayNone;
      if (const StructureBuildRecord* record = Find(town_.data.structureBuildRecords, structureGroup)) {
        flags = (record->materials > town_.GetMaterials() ? kOverlayNoMaterials : 0) |
                (record->money > town_.GetMoney() ? kOverlayNoMoney : 0);
      }
      build = InfoChoice{InfoChoice::kBuild, structureGroup, flags, {}};
    } else if (group >= kFirstUpgradeGroup && group <= kLastUpgradeGroup) {
      lot = true;
    }
  }
  // The lot ranks above the work text too: with an upgrade group shown, a status of work in
  // progress still gives the lot's box.
  if (lot) {
    return {InfoChoice::kLot, -1, 0, {}};
  }
  if (build) {
    return *build;
  }
  if (upgrade) {
    return *upgrade;
  }
  if (!progress.empty()) {
    return {InfoChoice::kProgress, -1, 0, progress};
  }
  if (emptyLot) {
    return {InfoChoice::kEmptyLot, -1, 0, {}};
  }
  return {};
}

// A kind is listed once it earns anything; the energy district always lists its old coal plant.
void CStructureTab::DrawSummary() {
  // DrawSummaryCell moves both counters on by reference, and kinds skipped below leave them alone,
  // so the grid has no holes.
  std::int32_t row = 0;
  std::int32_t column = 0;
  for (const std::int32_t kind : kSummaryKinds) {
    const float credits = ValueAt(town_.creditsByStructure, kind);
    const float income = ValueAt(town_.incomeByStructure, kind);
    const bool coalPlant = kind == kOldCoalPlantGroup && town_.District() == kEnergyDistrict;
    // Written as !(x > 0) so that zero, negative and not-a-number values all count as earning
    // nothing. One positive figure is enough for a cell.
    if (!coalPlant && !(credits > 0.0f) && !(income > 0.0f)) {
      continue;
    }
    std::u16string name;
    if (kind == kOldHomesSum || kind == kNewHomesSum) {
      name = town_.data.DeskText(kind == kOldHomesSum ? u"old_homes_sum" : u"new_homes_sum");
    } else if (const StructureBuildRecord* record = Find(town_.data.structureBuildRecords, kind)) {
      name = record->name;
    }
    DrawSummaryCell(row, column, name, credits, income);
  }
}

void CStructureTab::DrawSummaryCell(std::int32_t& row, std::int32_t& column, std::u16string_view name, float credits,
                                    float income) {
  // The wrap happens on entry, since row was moved on after the last cell. The fifth cell comes
  // with row 4 and column 0 and lands at x 366, y 680; the thirteenth comes with row 4 and column
  // 2, goes to column 3 and back to 0, and lands at x 20, y 680.
  if (row > kLastSummaryRow) {
    row = 0;
    column += 1;
  }
  if (column > kLastSummaryColumn) {
    column = 0;
  }
  // The caller's counters may start anywhere: a cell outside the grid takes the first place.
  const auto at = [](std::int32_t index, std::int32_t last) {
    // Only counters below 0 still need the clamp, as larger ones were wrapped above.
    return static_cast<std::size_t>(std::clamp(index, 0, last));
  };
  const float x = kSummaryColumnX[at(column, kLastSummaryColumn)];
  const float y = kSummaryRowY[at(row, kLastSummaryRow)];
  Draw(*summaryBox_, x, y);
  DrawText(kSmallFont, x + 2.0f, y, name);
  DrawText(kSmallFont, x + 120.0f, y, town_.FormatNumber(TruncateTo<std::int32_t>(credits), false, false));
  DrawText(kSmallFont, x + 220.0f, y, town_.FormatNumber(TruncateTo<std::int32_t>(income), true, false));
  row += 1;
}

// Mixes two sources: the costs come from the build record of the lot's group, the credits and
// income from the lot itself as daily values. Without a record no box is drawn.
void CStructureTab::DrawLotInfo() {
  const CLot& lot = *town_.selectedLot;
  const StructureBuildRecord* record = Find(town_.data.structureBuildRecords, lot.GetGroup());
  if (record == nullptr) {
    return;
  }
  C2DObject& box = *boxes_[kLotBox];
  const float top = BoxTop(box);
  Draw(box, 5.0f, top);
  const BoxText text(town_, top);
  text.Heading(record->title, lot.IsGoingGreen() ? record->greenDescription : record->description);
  text.Money(record->money, LargeFigureFont(record->money));
  text.Materials(record->materials, LargeFigureFont(record->materials));
  text.Credits(lot.GetDailyEnergyCredits(), kBoxFont);
  text.Income(lot.GetDailyIncome(), kBoxFont);
  // The applied upgrades' icons, from the right edge leftward, the last upgrade first.
  const auto& applied = lot.GetUpgradeFlags();
  // The first icon drawn ends at 394 if it is as wide as icon 0. Icons 16 wide are drawn at 378,
  // 360 and so on, each step being the width of the icon just drawn plus 2.
  float x = 394.0f - static_cast<float>(upgradeIcons_[0]->width);
  // The smaller of the two sizes keeps i within both arrays, and testing i before lowering it lets
  // index 0 be the last one handled.
  for (std::size_t i = std::min(applied.size(), kUpgradeIconCount); i-- > 0;) {
    if (applied[i]) {
      Draw(*upgradeIcons_[i], x, 748.0f);
      x -= static_cast<float>(upgradeIcons_[i]->width + 2);
    }
  }
}

void CStructureTab::DrawBuildInfo(std::int32_t group, std::int32_t flags) {
  const StructureBuildRecord* record = Find(town_.data.structureBuildRecords, group);
  if (record == nullptr) {
    return;
  }
  // A build's income keeps the box's font however large it is.
  const float top = DrawOffer(*boxes_[kBuildBox], town_, record->title, *record, kBoxFont);
  if (flags != kOverlayNone) {
    DrawStatusOverlay(flags, top);
  }
}

void CStructureTab::DrawUpgradeInfo(std::int32_t upgrade, std::int32_t flags) {
  const StructureUpgradeRecord* record = Find(town_.data.structureUpgradeRecords, upgrade);
  if (record == nullptr) {
    return;
  }
  // Upgrades share the build's box.
  const float top = DrawOffer(*boxes_[kBuildBox], town_, record->name, *record, LargeFigureFont(record->income));
  if (flags != kOverlayNone) {
    DrawStatusOverlay(flags, top);
  }
}

// The gray veil, then the icons of the set bits from the box's bottom right leftward.
void CStructureTab::DrawStatusOverlay(std::int32_t flags, float boxY) {
  Draw(*grayBox_, 5.0f, boxY);
  const C2DObject& noMaterials = *statusIcons_[0];
  // With a veil 400 wide and icons 20 wide the first icon starts at 385. Both offsets use the size
  // of the first status icon for whichever icon is drawn.
  float x = static_cast<float>(TruncateTo<std::int32_t>(5.0f + static_cast<float>(grayBox_->width - noMaterials.width)));
  const auto y = static_cast<float>(
      TruncateTo<std::int32_t>(boxY + static_cast<float>(grayBox_->height - noMaterials.height)));
  // Bit n belongs to icon n, and the highest set bit is drawn first. With flags 3 and icons 20
  // wide, the no-money icon goes to 385 and the no-materials icon to its left at 365.
  for (std::size_t icon = statusIcons_.size(); icon-- > 0;) {
    if ((flags & (1 << icon)) != 0) {
      Draw(*statusIcons_[icon], x, y);
      x -= static_cast<float>(statusIcons_[icon]->width);
    }
  }
}

void CStructureTab::DrawWorkProgress(std::u16string_view key) {
  progress_.Render(Desk() != nullptr ? Desk()->ClosedDeskCentre() : 0, town_.data.DeskText(key),
                   town_.selectedLot->GetActionProgress());
}

void CStructureTab::DrawEmptyLotInfo() {
  const CLot& lot = *town_.selectedLot;
  // Stays -1 for a lot of none of the kinds below; a kind without a description record draws no
  // box.
  std::int32_t kind = -1;
  if (lot.IsCommercial()) {
    kind = kCommercialKind;
  } else if (lot.IsDistrict()) {
    kind = kDistrictKind;
  } else if (lot.IsFacility()) {
    kind = kFacilityKind;
  } else if (lot.IsNatural()) {
    kind = kNaturalKind;
  } else if (lot.IsResidential()) {
    kind = kResidentialKind;
  }
  // A locked lot reads like a district's.
  if (lot.IsLocked()) {
    kind = kDistrictKind;
  }
  const LotDescriptionRecord* record = Find(town_.data.lotDescriptions, kind);
  if (record == nullptr) {
    return;
  }
  C2DObject& box = *boxes_[kEmptyLotBox];
  const float top = BoxTop(box);
  Draw(box, 5.0f, top);
  BoxText(town_, top).Heading(record->name, record->description);
}
