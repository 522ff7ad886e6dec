// A desk tab's buttons, groups, commands, headers and the level script's limits.
#include <utility>

#include "desk/DeskButtonImages.h"
#include "desk/DeskCommand.h"
#include "desk/DeskTab.h"

CDeskTab::CDeskTab(std::int32_t tabId) : tabId_(tabId) {}

CDeskTab::~CDeskTab() = default;

// Also ends a hover: both the picture and its place go back to the ordinary header. The second
// flag has no effect here.
void CDeskTab::SetActive(bool active, bool) {
  active_ = active;
  currentHeader_ = active ? activeHeader_.get() : inactiveHeader_.get();
  currentHeaderPosition_ = headerPosition_;
}

void CDeskTab::SetHeaderImages(std::unique_ptr<C2DObject> inactive, std::unique_ptr<C2DObject> active,
                               std::unique_ptr<C2DObject> hover, std::unique_ptr<C2DObject> panel) {
  inactiveHeader_ = std::move(inactive);
  activeHeader_ = std::move(active);
  hoverHeader_ = std::move(hover);
  panel_ = std::move(panel);
  // currentHeader_ does not own its picture and may still hold the address of one just replaced,
  // so it has to be chosen again from the new ones.
  currentHeader_ = active_ ? activeHeader_.get() : inactiveHeader_.get();
}

void CDeskTab::SetHeaderPosition(std::int32_t x, std::int32_t y, std::int32_t panelX, std::int32_t panelY) {
  headerPosition_ = {x, y};
  // HeaderHit tests the inactive picture at the picture's own position, so the picture moves
  // together with the stored point that Render draws at.
  if (inactiveHeader_) {
    inactiveHeader_->position.x = static_cast<float>(x);
    inactiveHeader_->position.y = static_cast<float>(y);
  }
  currentHeaderPosition_ = headerPosition_;
  panelPosition_ = {panelX, panelY};
}

void CDeskTab::SetHoverHeaderPosition(std::int32_t x, std::int32_t y) {
  hoverHeaderPosition_ = {x, y};
  if (hoverHeader_) {
    hoverHeader_->position.x = static_cast<float>(x);
    hoverHeader_->position.y = static_cast<float>(y);
  }
}

// The inactive picture is tested whichever header is drawn, so hovering or selecting the tab does
// not change the area that responds. A tab without that picture is never hit.
bool CDeskTab::HeaderHit(std::int16_t x, std::int16_t y) {
  return inactiveHeader_ && inactiveHeader_->HitTest(x, y, true, false);
}

bool CDeskTab::PanelHit(std::int16_t x, std::int16_t y) {
  if (!panel_) {
    return false;
  }
  // SetHeaderPosition only stores the panel's point, so the picture is put there before it is
  // tested.
  panel_->position.x = static_cast<float>(panelPosition_.x);
  panel_->position.y = static_cast<float>(panelPosition_.y);
  return panel_->HitTest(x, y, true, false);
}

void CDeskTab::ShowInactiveHeader() {
  currentHeader_ = inactiveHeader_.get();
  currentHeaderPosition_ = headerPosition_;
}

// Without a hover picture the current header becomes null, and Render then draws no header until
// another one is chosen.
void CDeskTab::ShowHoverHeader() {
  currentHeader_ = hoverHeader_.get();
  currentHeaderPosition_ = hoverHeaderPosition_;
}

void CDeskTab::Reset() {
  SetActive(false, false);
  ShowGroup(defaultGroup_);
}

void CDeskTab::AddGroup(std::int32_t group, std::span<const std::int32_t> buttons) {
  std::vector<std::int32_t>& list = groups_[group];
  // The list is emptied first, so adding a group again replaces its buttons instead of appending.
  // For example, 5, 6, -1, 7 leaves 5 and 6.
  list.clear();
  for (const std::int32_t id : buttons) {
    if (id < 0) {
      break;
    }
    list.push_back(id);
  }
}

void CDeskTab::ShowGroup(std::int32_t group) {
  // The previous group is recorded even when the group does not change, so showing group 3 twice
  // leaves both current and previous at 3.
  previousGroup_ = currentGroup_;
  currentGroup_ = group;
  const auto found = groups_.find(group);
  if (buttonImages_.empty() || found == groups_.end()) {
    return;
  }
  for (const std::int32_t id : found->second) {
    // A button may still be enlarged from an earlier hover. Back at scale 1 it is also no longer
    // shifted by ButtonPress, which takes a larger scale as the sign of a hover.
    if (C2DObject* image = ButtonSprite(id)) {
      image->scale.x = 1.0f;
      image->scale.y = 1.0f;
    }
  }
}

// Unlike ShowGroup, this leaves the scales of the buttons as they are.
void CDeskTab::ShowDefaultGroup() {
  previousGroup_ = currentGroup_;
  currentGroup_ = defaultGroup_;
}

std::int32_t CDeskTab::ParentGroup(std::int32_t group) const {
  const auto found = parentGroups_.find(group);
  return found != parentGroups_.end() ? found->second : 0;
}

std::int32_t CDeskTab::TargetGroup(std::int32_t button) const {
  const auto found = targetGroups_.find(button);
  return found != targetGroups_.end() ? found->second : kNoGroup;
}

// A picture already held for the id is destroyed here, so pointers taken earlier from ButtonSprite
// or ShownRow must not be used afterwards.
void CDeskTab::SetButtonSprite(std::int32_t id, std::unique_ptr<C2DObject> image) {
  buttonImages_[id] = std::move(image);
}

C2DObject* CDeskTab::ButtonSprite(std::int32_t id) const {
  const auto found = buttonImages_.find(id);
  return found != buttonImages_.end() ? found->second.get() : nullptr;
}

// Only the pointer is kept, and several ids may share one command. A command passed to AddCommand
// lives as long as the tab.
void CDeskTab::SetButtonData(std::int32_t id, CDeskCommand* command) { commands_[id] = command; }

CDeskCommand* CDeskTab::GetButtonData(std::int32_t id) const {
  const auto found = commands_.find(id);
  return found != commands_.end() ? found->second : nullptr;
}

CDeskCommand* CDeskTab::AddCommand(std::unique_ptr<CDeskCommand> command) {
  // The vector holds owning pointers, so the command itself stays at its address when the vector
  // grows, and pointers handed out before remain valid.
  ownedCommands_.push_back(std::move(command));
  return ownedCommands_.back().get();
}

// Turns on only ids that already have an entry. The flag also makes ApplyScriptButtons skip its
// narrowing to scriptEnabled, while scriptDisabled still applies.
void CDeskTab::EnableAllButtons() {
  allAllowed_ = true;
  for (auto& [id, on] : enabled_) {
    on = true;
  }
}

void CDeskTab::DisableAllButtons() {
  allAllowed_ = false;
  for (auto& [id, on] : enabled_) {
    on = false;
  }
}

// The entries stay in the map with their flags cleared, so OverlayStates still lists the same ids.
void CDeskTab::ClearButtonStates() {
  for (auto& [id, flags] : overlay_) {
    flags = kOverlayNone;
  }
}

// The script can only take buttons away here, so the tab's own rules must have set the enabled
// flags before. Say 1, 2 and 3 are on, not all are allowed, scriptEnabled holds 2 and 3, and
// scriptDisabled holds 3: the first loop turns off 1, the second turns off 3, and only 2 stays on.
void CDeskTab::ApplyScriptButtons() {
  if (!allAllowed_) {
    // With nothing allowed by name, nothing is allowed at all.
    if (scriptEnabled.empty()) {
      DisableAllButtons();
      return;
    }
    for (auto& [id, on] : enabled_) {
      if (on && !scriptEnabled.contains(id)) {
        on = false;
      }
    }
  }
  // Runs last, so an id in both lists ends up disabled. An id the tab never had gets an entry
  // here, and so is saved with the enabled flags.
  for (const std::int32_t id : scriptDisabled) {
    DisableButton(id);
  }
}

void CDeskTab::SetRow(std::int32_t rightEdgeX, std::int32_t y, std::int32_t spacing) {
  rowRightEdgeX_ = rightEdgeX;
  rowY_ = y;
  rowSpacing_ = spacing;
}

// The range includes both ends; with first above last, only BACK is added. Each button starts
// enabled and without overlay, replacing any state it had before.
void CDeskTab::AddButtons(std::u16string_view backImage, std::int32_t first, std::int32_t last) {
  SetButtonSprite(kBackButton, MakeImage(backImage));
  EnableButton(kBackButton);
  SetButtonState(kBackButton, kOverlayNone);
  for (std::int32_t id = first; id <= last; ++id) {
    SetButtonSprite(id, MakeImage(ButtonImagePath(id)));
    EnableButton(id);
    SetButtonState(id, kOverlayNone);
  }
}

void CDeskTab::BindCommand(std::int32_t first, std::int32_t last, std::unique_ptr<CDeskCommand> command) {
  // The tab takes the command once, and every id in the range, both ends included, then points to
  // that same object.
  CDeskCommand* bound = AddCommand(std::move(command));
  for (std::int32_t id = first; id <= last; ++id) {
    SetButtonData(id, bound);
  }
}

void CDeskTab::AddGroups(std::span<const DeskGroupList> groups, std::int32_t parent,
                         std::span<const std::int32_t> children,
                         std::span<const std::pair<std::int32_t, std::int32_t>> targets) {
  for (const DeskGroupList& list : groups) {
    // The span only views the list during the call; AddGroup copies the ids, so the tables passed
    // in need not outlive it.
    AddGroup(list.group, std::span<const std::int32_t>(list.buttons.begin(), list.buttons.size()));
  }
  for (const std::int32_t child : children) {
    SetParentGroup(child, parent);
  }
  for (const auto& [button, group] : targets) {
    SetTargetGroup(button, group);
  }
}
