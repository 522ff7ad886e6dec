// The green guide tab's drawing: the research's progress, or the box of the
// technology under the mouse.
#include <cstddef>

#include "desk/Desk.h"
#include "desk/DeskInfoBox.h"
#include "desk/GreenGuideTab.h"
#include "engine/resources/Numeric.h"
#include "town/ButtonTables.h"
#include "town/Quillhaven.h"

namespace {

// Draws the green guide tab's extras over the base tab while it is active and has a desk. A
// running research takes the whole turn with its progress box; otherwise the technology under the
// mouse gets a box with its cost, grayed by the state UpdateResearchButtons gave its button.
constexpr float kCostX = 231.0f;
constexpr std::int32_t kCostDy = 2;

}  // namespace

void CGreenGuideTab::Render() {
  CDeskTab::Render();
  if (!IsActive() || Desk() == nullptr) {
    return;
  }
  if (town_.bvars[bResearching]) {
    // The share is elapsed time times rate: 30 at a rate of 0.01 gives 0.3.
    progress_.Render(Desk()->ClosedDeskCentre(), town_.data.DeskText(kResearchText),
                     town_.fvars[fResearchElapsed] * town_.fvars[fResearchRate]);
    return;
  }
  RenderTechnologyBox(ButtonUnderMouse());
}

void CGreenGuideTab::RenderTechnologyBox(std::int32_t button) {
  const std::int32_t tech = ButtonToGreenTech(button);
  const auto record = town_.data.greenTechRecords.find(tech);
  // Stops here for a button without a technology, before the record or the table is read.
  if (tech < 0 || static_cast<std::size_t>(tech) >= town_.greenTechResearched.size() ||
      record == town_.data.greenTechRecords.end()) {
    return;
  }
  const bool researched = town_.greenTechResearched[static_cast<std::size_t>(tech)];
  const std::int32_t top = desk_info::BoxTop(*infoBox_);
  desk_info::DrawHead(researched ? *researchedBox_ : *infoBox_, top, record->second.name, record->second.description);
  if (!researched) {
    const float cost = record->second.cost;
    desk_info::DrawFigure(town_.FormatNumber(TruncateTo<std::int32_t>(cost), true, false), cost, kCostX,
                          static_cast<float>(top + kCostDy));
  }
  const std::int32_t overlay = ButtonState(button);
  // Only these two states gray the box, and each has one corner icon.
  if (overlay == kOverlayLocked || overlay == kOverlayDone) {
    desk_info::DrawGray(*grayBox_, top);
    desk_info::DrawCornerIcon(*grayBox_, top, overlay == kOverlayLocked ? *lockedIcon_ : *checkmarkIcon_);
  }
}
