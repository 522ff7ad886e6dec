// The green guide tab's pictures, groups and commands, its navigation and
// which research buttons the town can use now.
#include "desk/GreenGuideTab.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>

#include "desk/DeskButtonImages.h"
#include "desk/DeskCommands.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/CodeRequests.h"
#include "town/ButtonTables.h"
#include "town/Quillhaven.h"

namespace {

// In display order. Button 107 (pre-fab homes) has a picture but no group.
const DeskGroupList kGroups[] = {
    {kResearchGroup, {103, 104, 105, 106}},
    {kResearchResidentialGroup, {108, 109, 111, 110, 0}},
    {kResearchCommercialGroup, {112, 113, 114, 0}},
    {kResearchFacilityGroup, {118, 117, 116, 115, 119, 0}},
};

// The factoid group is listed although kGroups gives it no buttons. BACK in ButtonPress relies on
// ParentGroup for the way back.
constexpr std::int32_t kParentedGroups[] = {kResearchResidentialGroup, kResearchCommercialGroup,
                                            kResearchFacilityGroup, kGreenGuideFactoidGroup};

// The fact button is missing here on purpose of its command: a press on it runs the command bound
// in the constructor and opens no group from this table.
constexpr std::pair<std::int32_t, std::int32_t> kTargets[] = {
    {kResearchResidentialButton, kResearchResidentialGroup},
    {kResearchCommercialButton, kResearchCommercialGroup},
    {kResearchFacilityButton, kResearchFacilityGroup},
};

// The research command starts at 108, so button 107, which no group shows, gets a picture but no
// command.
constexpr std::int32_t kFirstResearchCommandButton = 108;

// A number outside the table counts as not researched, so callers may pass whatever the button
// lookup or the town's running research holds.
bool Researched(const CQuillhaven& town, std::int32_t tech) {
  return tech >= 0 && static_cast<std::size_t>(tech) < town.greenTechResearched.size() &&
         town.greenTechResearched[static_cast<std::size_t>(tech)];
}

// A number outside the table counts as locked, which keeps its button off.
bool Unlocked(const CQuillhaven& town, std::int32_t tech) {
  return tech >= 0 && static_cast<std::size_t>(tech) < town.greenTechUnlocked.size() &&
         town.greenTechUnlocked[static_cast<std::size_t>(tech)];
}

}  // namespace

void CGreenGuideTab::AddCodeRequests(CodeRequests& requests) {
  constexpr std::u16string_view kAsker = u"the green guide tab";
  requests.AddImages(kAsker, {kInactiveHeader, kActiveHeader, kHoverHeader, kPanel, kBackImage, kTextBox,
                              DeskProgressBox::kDayFill, DeskProgressBox::kDayFrame, kInfoBox, kResearchedBox,
                              kGrayBox, kLockedIcon, kCheckmarkIcon});
  for (std::int32_t id = kResearchResidentialButton; id <= kLastResearchButton; ++id) {
    requests.AddImages(kAsker, {ButtonImagePath(id)});
  }
}

CGreenGuideTab::CGreenGuideTab(CQuillhaven& town)
    : CDeskTab(kGreenGuideTab),
      town_(town),
      progress_(kTextBox),
      infoBox_(MakeImage(kInfoBox)),
      researchedBox_(MakeImage(kResearchedBox)),
      grayBox_(MakeImage(kGrayBox)),
      lockedIcon_(MakeImage(kLockedIcon)),
      checkmarkIcon_(MakeImage(kCheckmarkIcon)) {
  SetHeaderImages(MakeImage(kInactiveHeader), MakeImage(kActiveHeader), MakeImage(kHoverHeader), MakeImage(kPanel));
  SetRow(kRowRightEdgeX, kRowY, 0);
  SetDefaultGroup(kResearchGroup);

  AddButtons(kBackImage, kResearchResidentialButton, kLastResearchButton);
  // One command object is bound to the whole range of research buttons.
  BindCommand(kFirstResearchCommandButton, kLastResearchButton, std::make_unique<CResearchGreenTechCommand>(town));
  BindCommand(kGreenGuideFactoidButton, kGreenGuideFactoidButton, std::make_unique<CShowGreenGuideFactoidCommand>(town));
  AddGroups(kGroups, kResearchGroup, kParentedGroups, kTargets);
  ShowGroup(kResearchGroup);
}

CGreenGuideTab::~CGreenGuideTab() = default;

bool CGreenGuideTab::ButtonPress(std::int16_t x, std::int16_t y) {
  // The base class takes the press first, since GetPressedButton is read after it. Its result is
  // what the caller gets for an enabled button, whether or not the group changed.
  const bool hit = CDeskTab::ButtonPress(x, y);
  const std::int32_t pressed = GetPressedButton();
  // No button, or a disabled one, makes the press count as not handled and leaves the group as it
  // is.
  if (pressed == kNoButton || !IsButtonEnabled(pressed)) {
    return false;
  }
  if (const std::int32_t target = TargetGroup(pressed); target != kNoGroup) {
    ShowGroup(target);
    // Calls the research refresh directly, so ApplyScriptButtons, which only UpdateButtons runs,
    // is passed over here.
    UpdateResearchButtons();
  } else if (pressed == kBackButton) {
    ShowGroup(ParentGroup(CurrentGroup()));
    UpdateButtons();
  }
  // Reached after a group change too. The constructor binds nothing to the category buttons, so a
  // command given to one later would run on top of opening its group.
  if (CDeskCommand* command = GetButtonData(pressed)) {
    command->Execute();
  }
  return hit;
}

void CGreenGuideTab::UpdateButtons() {
  DebugLog(u"CGreenGuideTab::UpdateButtons");
  // The range test below takes the research groups' ids as running without gaps from residential
  // to facility, so a new group id placed between them would be treated as a research row.
  const std::int32_t group = CurrentGroup();
  if (group == kResearchGroup) {
    // A category whose every technology is researched is done; nothing opens it again.
    const std::pair<std::int32_t, bool> categories[] = {
        {kResearchResidentialButton, town_.AllResidentialResearched()},
        {kResearchCommercialButton, town_.AllCommercialResearched()},
        {kResearchFacilityButton, town_.AllFacilitiesResearched()},
    };
    for (const auto& [button, done] : categories) {
      // Only the done case is handled: a category that is not finished keeps the state it already
      // had.
      if (done) {
        DisableButton(button);
        SetButtonState(button, kOverlayDone);
      }
    }
  } else if (group >= kResearchResidentialGroup && group <= kResearchFacilityGroup) {
    UpdateResearchButtons();
  }
  // Comes last, so the script's limits are applied over what the town's state has just set.
  ApplyScriptButtons();
}

// Refreshes the research buttons of all categories, not just the shown row, so their states are
// right whichever row opens next.
void CGreenGuideTab::UpdateResearchButtons() {
  // One research at a time: while one is under way (not yet at its end,
  // which marks its technology researched) none other can be started.
  const std::int32_t running = town_.ivars[iResearchTech];
  // Both conditions matter. If technology 5 is running, an unlocked technology 7 is off; once 5 is
  // marked researched, 7 can be enabled even while bResearching is still set.
  const bool underWay = town_.bvars[bResearching] && !Researched(town_, running);
  for (std::int32_t button = kFirstResearchButton; button <= kLastResearchButton; ++button) {
    const std::int32_t tech = ButtonToGreenTech(button);
    const bool researched = Researched(town_, tech);
    const bool unlocked = Unlocked(town_, tech);
    // A technology without a record has no name or cost to show, so it is never offered.
    const bool known = town_.data.greenTechRecords.contains(tech);
    if (!town_.sandboxMode && !underWay && unlocked && !researched && known) {
      EnableButton(button);
      SetButtonState(button, kOverlayNone);
      continue;
    }
    DisableButton(button);
    // Tested before the other reasons, so a researched technology shows as done even in sandbox
    // mode or during another research.
    if (researched) {
      SetButtonState(button, kOverlayDone);
    } else if (underWay && unlocked && known && !town_.sandboxMode) {
      // Waiting for the running research is no lock: the button is off but carries no icon.
      SetButtonState(button, kOverlayNone);
    } else {
      // What is left is a technology that is locked or has no record, or one not yet researched in
      // sandbox mode.
      SetButtonState(button, kOverlayLocked);
    }
  }
}

void CGreenGuideTab::ShowPreviousGroup() {
  // A deselect during the research showed the default group over the hidden
  // one: with nothing to go back to, the research comes back to it.
  const std::int32_t previous = PreviousGroup() < 0 ? DefaultGroup() : PreviousGroup();
  const std::int32_t parent = ParentGroup(previous);
  ShowGroup(previous);
  // The rows under the first group need fresh states, because the research that just ended had
  // switched their buttons off. The first group itself is shown without a refresh here.
  if (parent == kResearchGroup) {
    UpdateResearchButtons();
  }
}

void CGreenGuideTab::SaveState() { DebugLog(u"CGreenGuideTab::SaveState"); }

void CGreenGuideTab::RestoreState() { DebugLog(u"CGreenGuideTab::RestoreState"); }
