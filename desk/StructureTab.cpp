// The structure tab's pictures, groups and commands, the lots' events and
// the navigation between groups.
#include "desk/StructureTab.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

#include "desk/DeskButtonImages.h"
#include "desk/DeskCommands.h"
#include "engine/resources/CodeRequests.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

// The tab's buttons besides BACK.
constexpr std::int32_t kLastStructureButton = 77;

// One row of the tab: a group number and its buttons from left to right in the list. The lists
// live as long as kGroups does, because an initializer_list member set from braces in a static
// array extends its backing array's lifetime.
struct GroupList {
  std::int32_t group;
  std::initializer_list<std::int32_t> buttons;
};

// In display order; BACK ends every row that has somewhere to go back to.
const GroupList kGroups[] = {
    {0, {3}},
    {1, {1, 2}},
    {2, {2}},
    {40, {120, 2}},
    {3, {7, 6, 4, 5, 0}},
    {4, {22, 23, 24, 0}},
    {5, {36, 35, 34, 37, 38, 0}},
    {6, {40, 39, 0}},
    {7, {8, 9, 11, 12, 10, 0}},
    {8, {13, 14, 15, 0}},
    {9, {16, 17, 18, 0}},
    {10, {19, 20, 21, 0}},
    {11, {25, 26, 27, 0}},
    {12, {28, 29, 30, 0}},
    {13, {31, 32, 33, 0}},
    {14, {42, 43, 44, 0}},
    {15, {45, 46, 47, 0}},
    {17, {66, 67, 72, 68, 71, 70, 0}},
    {18, {67, 72, 69, 71, 70, 0}},
    {19, {51, 52, 53, 55, 60, 59, 0}},
    {20, {52, 53, 56, 60, 59, 0}},
    {21, {51, 52, 54, 57, 60, 59, 0}},
    {22, {52, 54, 58, 60, 59, 0}},
    {23, {73, 74, 75, 76, 77, 0}},
    {24, {73, 74, 75, 76, 77, 0}},
    {25, {61, 62, 63, 64, 65, 0}},
    {26, {61, 62, 63, 64, 65, 0}},
    {27, {61, 62, 63, 64, 65, 0}},
    {28, {61, 62, 63, 64, 65, 0}},
};

// Where BACK leads; a group without an entry leads to group 0.
constexpr std::pair<std::int32_t, std::int32_t> kParents[] = {
    {3, 0},   {4, 3},   {5, 3},   {6, 3},   {7, 3},   {8, 7},   {9, 7},   {10, 7},  {11, 4},  {12, 4},
    {13, 4},  {14, 6},  {15, 6},  {17, 1},  {18, 1},  {19, 1},  {20, 1},  {21, 1},  {22, 1},  {23, 17},
    {24, 18}, {25, 19}, {26, 20}, {27, 21}, {28, 22},
};

// The group a button opens.
constexpr std::pair<std::int32_t, std::int32_t> kTargets[] = {
    {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {11, 10}, {22, 11}, {23, 12},
    {24, 13}, {39, 14}, {40, 15}, {55, 25}, {56, 26}, {57, 27}, {58, 28}, {68, 23}, {69, 24},
};

// Both ends belong to the range, so {10, 10} is the single button 10.
struct ButtonRange {
  std::int32_t first;
  std::int32_t last;
};

// Buttons that build at once. Those that open a further group through kTargets are left out: 11 is
// missing between 10 and 12 because it opens group 10, and 22 to 24 because they open groups 11 to
// 13. A number placed in both tables would navigate and execute on one press.
constexpr ButtonRange kBuildCommandButtons[] = {{10, 10}, {12, 21}, {25, 38}, {42, 50}};
// The gaps at 55 to 58 and 68 to 69 are buttons with a target group, such as 68, which opens group
// 23, whose buttons 73 to 77 carry the upgrade command themselves.
constexpr ButtonRange kUpgradeCommandButtons[] = {{51, 54}, {59, 67}, {70, 77}};

}  // namespace

// The requests mirror the pictures the constructor loads, plus the two named by DeskProgressBox,
// so a picture added in one place belongs in the other as well.
void CStructureTab::AddCodeRequests(CodeRequests& requests) {
  constexpr std::u16string_view kAsker = u"the structure tab";
  requests.AddImages(kAsker, {kInactiveHeader, kActiveHeader, kHoverHeader, kPanel, kBackImage});
  for (std::int32_t id = kUpgradeButton; id <= kLastStructureButton; ++id) {
    requests.AddImages(kAsker, {ButtonImagePath(id)});
  }
  requests.AddImages(kAsker, {ButtonImagePath(kMoveFacilityButton)});
  requests.AddImages(kAsker, {DeskProgressBox::kDayFill, DeskProgressBox::kDayFrame, kTextBoxImage, kGrayBoxImage, kSummaryBoxImage});
  for (const std::u16string_view path : kBoxImages) {
    requests.AddImages(kAsker, {path});
  }
  for (const std::u16string_view path : kUpgradeIcons) {
    requests.AddImages(kAsker, {path});
  }
  for (const std::u16string_view path : kStatusIcons) {
    requests.AddImages(kAsker, {path});
  }
}

// Pictures come first, then the row's place and the buttons, then the commands and the group
// tables. The default group is kNoGroup, so the tab starts without a row of its own.
CStructureTab::CStructureTab(CQuillhaven& town)
    : CDeskTab(kStructureTab), town_(town), progress_(kTextBoxImage) {
  // The information panel's pictures.
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i] = MakeImage(kBoxImages[i]);
  }
  for (std::size_t i = 0; i < kUpgradeIconCount; ++i) {
    upgradeIcons_[i] = MakeImage(kUpgradeIcons[i]);
  }
  grayBox_ = MakeImage(kGrayBoxImage);
  for (std::size_t i = 0; i < statusIcons_.size(); ++i) {
    statusIcons_[i] = MakeImage(kStatusIcons[i]);
  }
  summaryBox_ = MakeImage(kSummaryBoxImage);

  SetHeaderImages(MakeImage(kInactiveHeader), MakeImage(kActiveHeader), MakeImage(kHoverHeader), MakeImage(kPanel));
  SetRow(kRowRightEdgeX, kRowY, 0);
  SetDefaultGroup(kNoGroup);

  SetButtonSprite(kBackButton, MakeImage(kBackImage));
  for (std::int32_t id = kUpgradeButton; id <= kLastStructureButton; ++id) {
    SetButtonSprite(id, MakeImage(ButtonImagePath(id)));
  }
  SetButtonSprite(kMoveFacilityButton, MakeImage(ButtonImagePath(kMoveFacilityButton)));
  for (std::int32_t id = kBackButton; id <= kLastStructureButton; ++id) {
    EnableButton(id);
    SetButtonState(id, kOverlayNone);
  }
  EnableButton(kMoveFacilityButton);
  SetButtonState(kMoveFacilityButton, kOverlayNone);

  // AddCommand takes over each command and hands back a plain pointer, which the buttons then
  // share: one build command serves all the build ranges.
  CDeskCommand* build = AddCommand(std::make_unique<CBuildStructureCommand>(town));
  CDeskCommand* demolish = AddCommand(std::make_unique<CDemolishStructureCommand>(town));
  CDeskCommand* upgrade = AddCommand(std::make_unique<CUpgradeStructureCommand>(town));
  CDeskCommand* relocate = AddCommand(std::make_unique<CToggleRelocateFacilityCommand>(town));
  const auto bind = [this](std::span<const ButtonRange> ranges, CDeskCommand* command) {
    for (const ButtonRange& range : ranges) {
      for (std::int32_t id = range.first; id <= range.last; ++id) {
        SetButtonData(id, command);
      }
    }
  };
  bind(kBuildCommandButtons, build);
  bind(kUpgradeCommandButtons, upgrade);
  SetButtonData(kDemolishButton, demolish);
  SetButtonData(kMoveFacilityButton, relocate);

  for (const GroupList& list : kGroups) {
    AddGroup(list.group, std::span<const std::int32_t>(list.buttons.begin(), list.buttons.size()));
  }
  for (const auto& [group, parent] : kParents) {
    SetParentGroup(group, parent);
  }
  for (const auto& [button, group] : kTargets) {
    SetTargetGroup(button, group);
  }
  ShowGroup(DefaultGroup());
}

CStructureTab::~CStructureTab() = default;

// Sorts the selected lot into one status and one row. The flags are cleared first and the branches
// exclude each other, so at most one is set afterwards, which suits ChooseInfo, where the first
// true flag decides. While work is going on the row is kNoGroup.
void CStructureTab::OnLotEvent(CLotSubject* subject, std::int32_t) {
  CLot* lot = town_.selectedLot;
  if (lot == nullptr || subject != lot) {
    return;
  }
  status_ = {};
  if (lot->IsUnderConstruction()) {
    status_[kUnderConstruction] = true;
    ShowGroup(kNoGroup);
  } else if (lot->IsBeingDemolished()) {
    status_[kBeingDemolished] = true;
    ShowGroup(kNoGroup);
  } else if (lot->IsBeingUpgraded()) {
    status_[kBeingUpgraded] = true;
    ShowGroup(kNoGroup);
  } else if (lot->IsBeingPainted()) {
    status_[kBeingPainted] = true;
    ShowGroup(kNoGroup);
  } else if (lot->IsIdle() && !lot->IsEmpty()) {
    status_[kOccupiedIdle] = true;
    // A district gets no row though it is occupied. The upgrade test comes before the facility
    // test, so a facility that can be upgraded gets the upgrade row instead of the move row.
    if (lot->IsDistrict()) {
      ShowGroup(kNoGroup);
    } else if (lot->CanBeUpgraded()) {
      ShowGroup(kStructureWithUpgradeGroup);
      const bool done = lot->AllUpgradesApplied();
      done ? DisableButton(kUpgradeButton) : EnableButton(kUpgradeButton);
      SetButtonState(kUpgradeButton, done ? kOverlayDone : kOverlayNone);
    } else if (lot->IsFacility() && !lot->IsOldStructure()) {
      ShowGroup(kMoveDemolishGroup);
    } else {
      ShowGroup(kStructureNoUpgradeGroup);
    }
  } else if (lot->IsIdle()) {
    status_[kEmptyIdle] = true;
    ShowGroup(lot->IsDistrict() || lot->IsLocked() ? kNoGroup : kEmptyLotGroup);
  }
  // Read after ShowGroup, because the row now shown decides whether the kind buttons matter; a
  // locked or district lot that is empty and idle has kNoGroup here and leaves them as they were.
  if ((CurrentGroup() == kEmptyLotGroup || CurrentGroup() == kBuildStructuresGroup) && lot->IsEmpty()) {
    EnableKindButton(*lot);
  }
}

// Turns all four kind buttons off before switching one on, so the kind of the previously selected
// lot leaves nothing behind. A lot of none of these kinds ends with all four off.
void CStructureTab::EnableKindButton(const CLot& lot) {
  for (const std::int32_t id : {kBuildCommercialButton, kBuildFacilityButton, kBuildNaturalButton,
                                kBuildResidentialButton}) {
    DisableButton(id);
  }
  if (lot.IsResidential()) {
    EnableButton(kBuildResidentialButton);
  } else if (lot.IsCommercial()) {
    EnableButton(kBuildCommercialButton);
  } else if (lot.IsFacility()) {
    EnableButton(kBuildFacilityButton);
  } else if (lot.IsNatural()) {
    EnableButton(kBuildNaturalButton);
  }
}

// Lets the base tab handle the press, then navigates by target group, BACK or UPGRADE, in that
// order. Pressing 7 shows group 7, 8 then shows group 8, and 13 there has no target, so only the
// build command runs. BACK would lead from group 8 to 7, 3 and 0 in turn.
bool CStructureTab::ButtonPress(std::int16_t x, std::int16_t y) {
  const bool hit = CDeskTab::ButtonPress(x, y);
  const std::int32_t pressed = GetPressedButton();
  // A disabled button neither navigates nor executes, and the press counts as a miss even when the
  // base tab reported a hit.
  if (pressed == kNoButton || !IsButtonEnabled(pressed)) {
    return false;
  }
  if (const std::int32_t target = TargetGroup(pressed); target != kNoGroup) {
    ShowGroup(target);
    // UpdateButtons reads CurrentGroup, so it has to follow ShowGroup; before it, the states would
    // be reckoned for the row being left.
    UpdateButtons();
  } else if (pressed == kBackButton) {
    ShowGroup(ParentGroup(CurrentGroup()));
    UpdateButtons();
  } else if (pressed == kUpgradeButton) {
    // Without a selected lot there is no kind or age to choose the upgrades by.
    if (const CLot* lot = town_.selectedLot) {
      std::int32_t group = kNoGroup;
      // The farm test precedes the plain residential one, since a farm is residential too and
      // would otherwise get the homes' upgrades. A lot that is neither commercial nor residential
      // leaves the group unchanged.
      if (lot->IsCommercial()) {
        group = lot->IsOldStructure() ? kUpgradeCommercialOldGroup : kUpgradeCommercialNewGroup;
      } else if (lot->IsResidential() && lot->IsFarm()) {
        group = lot->IsOldStructure() ? kUpgradeFarmOldGroup : kUpgradeFarmNewGroup;
      } else if (lot->IsResidential()) {
        group = lot->IsOldStructure() ? kUpgradeResidentialOldGroup : kUpgradeResidentialNewGroup;
      }
      if (group != kNoGroup) {
        ShowGroup(group);
      }
    }
    UpdateButtons();
  }
  // The command runs after the navigation.
  if (CDeskCommand* command = GetButtonData(pressed)) {
    command->Execute();
  }
  return hit;
}
