// The district tab's pictures, groups and commands, and its navigation.
#include "desk/DistrictTab.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>

#include "desk/DeskButtonImages.h"
#include "desk/DeskCommands.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/CodeRequests.h"
#include "town/Quillhaven.h"

namespace {

// In display order; the first group has no BACK.
const DeskGroupList kGroups[] = {
    {kDistrictGroup, {80, 82, 78, 79, 81}},
    {kDistrictUpgradesGroup, {83, 86, 87, 88, 84, 85, 0}},
    {kDistrictMaterialsGroup, {89, 90, 91, 92, 93, 0}},
    {kDistrictSmartGridGroup, {94, 95, 96, 97, 0}},
    {kDistrictWattsGroup, {98, 99, 100, 101, 102, 0}},
};

// Every group in kGroups but the first is listed here, and so is kDistrictRepGroup, which has no
// button row of its own there. BACK in ButtonPress asks ParentGroup where to return, so a new row
// with a BACK button belongs in this list too.
constexpr std::int32_t kParentedGroups[] = {kDistrictRepGroup, kDistrictUpgradesGroup, kDistrictMaterialsGroup,
                                            kDistrictSmartGridGroup, kDistrictWattsGroup};

// Pairs a button with the group it opens. ButtonPress tries these before any command and then
// returns, so a command bound to one of these buttons would not run from there.
constexpr std::pair<std::int32_t, std::int32_t> kTargets[] = {
    {kDistrictUpgradesButton, kDistrictUpgradesGroup},
    {80, kDistrictMaterialsGroup},
    {81, kDistrictSmartGridGroup},
    {82, kDistrictWattsGroup},
};

// Both the picture requests and AddButtons run up to this id, so a button added after the energy
// sales has to move it.
constexpr std::int32_t kLastDistrictButton = kLastSellEnergyButton;

// The smart-grid pictures while on, by button from 94; the off ones add "_off".
constexpr std::u16string_view kSmartGridImages[] = {
    u"button_district_smart_grid_energy",
    u"button_district_smart_grid_environment",
    u"button_district_smart_grid_happiness",
    u"button_district_smart_grid_taxes",
};

}  // namespace

void CDistrictTab::AddCodeRequests(CodeRequests& requests) {
  constexpr std::u16string_view kAsker = u"the district tab";
  requests.AddImages(kAsker, {kInactiveHeader, kActiveHeader, kHoverHeader, kPanel, kBackImage, kTextBox,
                              DeskProgressBox::kDayFill, DeskProgressBox::kDayFrame, kInfoBox, kBoughtBox, kGrayBox,
                              kNoMaterialsIcon, kNoMoneyIcon, kCheckmarkIcon, kLockedIcon});
  for (std::int32_t id = kDistrictRepButton; id <= kLastDistrictButton; ++id) {
    requests.AddImages(kAsker, {ButtonImagePath(id)});
  }
  // The grids' on pictures are asked for separately, because ButtonImagePath yields just one path
  // per button.
  for (std::int32_t id = kFirstSmartGridButton; id <= kLastSmartGridButton; ++id) {
    requests.AddImages(kAsker, {SmartGridImage(id, true)});
  }
}

// The picture is found by the button's distance from the first grid button: 96 is entry 2, so it
// gives the happiness picture, ending in ".png" when on and "_off.png" when off.
std::u16string CDistrictTab::SmartGridImage(std::int32_t button, bool on) {
  // Keeps the subtraction below inside the four-entry table.
  if (button < kFirstSmartGridButton || button > kLastSmartGridButton) {
    return {};
  }
  return std::u16string(kButtonImageFolder) +
         std::u16string(kSmartGridImages[static_cast<std::size_t>(button - kFirstSmartGridButton)]) +
         (on ? u".png" : u"_off.png");
}

CDistrictTab::CDistrictTab(CQuillhaven& town)
    : CDeskTab(kDistrictTab),
      town_(town),
      progress_(kTextBox),
      infoBox_(MakeImage(kInfoBox)),
      boughtBox_(MakeImage(kBoughtBox)),
      grayBox_(MakeImage(kGrayBox)),
      noMaterialsIcon_(MakeImage(kNoMaterialsIcon)),
      noMoneyIcon_(MakeImage(kNoMoneyIcon)),
      checkmarkIcon_(MakeImage(kCheckmarkIcon)),
      lockedIcon_(MakeImage(kLockedIcon)) {
  SetHeaderImages(MakeImage(kInactiveHeader), MakeImage(kActiveHeader), MakeImage(kHoverHeader), MakeImage(kPanel));
  SetRow(kRowRightEdgeX, kRowY, 0);
  SetDefaultGroup(kDistrictGroup);

  AddButtons(kBackImage, kDistrictRepButton, kLastDistrictButton);
  // BindCommand takes a first and a last button, hence the same id twice for a single one. The
  // buttons in kTargets get no command here, since a press on them only changes the group.
  BindCommand(kDistrictRepButton, kDistrictRepButton, std::make_unique<CConsultDistrictRepCommand>(town));
  BindCommand(kFirstDistrictUpgradeButton, kLastDistrictUpgradeButton,
              std::make_unique<CPurchaseDistrictUpgradeCommand>(town));
  BindCommand(kFirstMaterialsButton, kLastMaterialsButton, std::make_unique<CBuyMaterialsCommand>(town));
  BindCommand(kFirstSmartGridButton, kLastSmartGridButton, std::make_unique<CToggleSmartGridCommand>(town));
  BindCommand(kFirstSellEnergyButton, kLastSellEnergyButton, std::make_unique<CSellEnergyCreditsCommand>(town));
  AddGroups(kGroups, kDistrictGroup, kParentedGroups, kTargets);
  ShowGroup(kDistrictGroup);
}

CDistrictTab::~CDistrictTab() = default;

void CDistrictTab::SetActive(bool active, bool keepGroup) {
  CDeskTab::SetActive(active, keepGroup);
  // This depends on keepGroup alone, so the tab goes back to its first group when it is switched
  // off as well as when it is switched on.
  if (!keepGroup) {
    ShowDefaultGroup();
  }
}

bool CDistrictTab::ButtonPress(std::int16_t x, std::int16_t y) {
  // The base class handles the press first, and the pressed button is read only afterwards. Its
  // result is returned only when the press changes no group.
  const bool hit = CDeskTab::ButtonPress(x, y);
  const std::int32_t pressed = GetPressedButton();
  // A press on a disabled button counts as not handled, even if the base class reported a hit.
  if (pressed == kNoButton || !IsButtonEnabled(pressed)) {
    return false;
  }
  if (const std::int32_t target = TargetGroup(pressed); target != kNoGroup) {
    ShowGroup(target);
    // Has to follow ShowGroup, because UpdateButtons chooses what to refresh by the current group.
    UpdateButtons();
    return true;
  }
  if (pressed == kBackButton) {
    ShowGroup(ParentGroup(CurrentGroup()));
    UpdateButtons();
    return true;
  }
  if (CDeskCommand* command = GetButtonData(pressed)) {
    command->Execute();
  }
  if (pressed >= kFirstSmartGridButton && pressed <= kLastSmartGridButton) {
    // Runs after the command, so that the pictures are chosen from the flags as the command left
    // them.
    UpdateSmartGridImages();
  }
  return hit;
}

void CDistrictTab::SaveState() { DebugLog(u"CDistrictTab::SaveState"); }

void CDistrictTab::RestoreState() {
  DebugLog(u"CDistrictTab::RestoreState");
  UpdateSmartGridImages();
}
