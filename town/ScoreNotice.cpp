/*
 * Fills the score notice's text with the running town's figures when the box is set up, and saves
 * the player's progress when it is confirmed. Both steps reach the town through gPuzzle and are
 * skipped when another mode is running.
 */
#include "town/ScoreNotice.h"

#include "engine/modes/Puzzle.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "town/Quillhaven.h"

namespace {

// Where a notice's button stands: its top this far above the box's bottom edge.
constexpr int kButtonTopAboveBottom = 67;

// Null when there is no puzzle or when it is not a CQuillhaven, so callers must test it.
CQuillhaven* Town() { return dynamic_cast<CQuillhaven*>(gPuzzle); }

std::u16string Whole(float value) { return FormatW(u"%d", TruncateTo<std::int32_t>(value)); }

}  // namespace

void CScoreNotice::Init(std::int16_t type, std::u16string_view textKey) {
  CButtonBox::Init(type, textKey);
  SetButton(0, kOkImage, kOkHoverImage, {}, kButtonTopAboveBottom);
  const CQuillhaven* town = Town();
  if (town == nullptr) {
    return;
  }
  text_ = ReplacePlaceholder(text_, u"%1", Whole(town->GetScoreTotal()));
  text_ = ReplacePlaceholder(text_, u"%2", Whole(town->GetLevelStars()));
  text_ = ReplacePlaceholder(text_, u"%3", Whole(town->GetCampaignStars()));
}

void CScoreNotice::OnConfirm() {
  if (CQuillhaven* town = Town()) {
    // Saved before the base class handles the confirmation.
    town->SavePlayerProgress();
  }
  CButtonBox::OnConfirm();
}
