// Where on the screen a play-through's step clicks: looked up from the scene,
// the lots and the desk as they stand when the step runs.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "desk/DeskTab.h"
#include "desk/QuillhavenDesk.h"
#include "desk/ScoreBox.h"
#include "engine/app/Singletons.h"
#include "engine/modes/Puzzle.h"
#include "engine/ui/PopupManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/MenuBox.h"
#include "engine/ui/PlayersBox.h"
#include "tests/program/PlayThroughParts.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace playthrough {

namespace {

// ClickPicks refuses points outside these bounds, so a lot can be clicked from 0 to 1023 across
// and from 0 to 767 down.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The grid on which a lot's picture is searched for a point to click.
constexpr int kSearchStep = 4;

platform::Point Centre(const platform::Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The position is taken as the picture's top left corner, unlike a lot's position, which LotPlace
// takes as the middle of its picture.
platform::Point ImageCentre(const C2DObject& image) {
  return {static_cast<int>(image.position.x) + image.width / 2, static_cast<int>(image.position.y) + image.height / 2};
}

// Gives nullptr while no town is current, and also when the town's desk is unset or of another
// class, so callers need one check.
CQuillhavenDesk* Desk() {
  CQuillhaven* town = Town();
  return town != nullptr ? dynamic_cast<CQuillhavenDesk*>(town->desk.get()) : nullptr;
}

struct NamedBox {
  std::string_view name;
  std::int16_t type;
};

// The size is written out: a row added without raising it does not compile, and a size too large
// leaves rows with an empty name.
constexpr std::array<NamedBox, 17> kBoxes = {{
    {"quit", kQuitQuestionBox},
    {"first_player", kFirstPlayerBox},
    {"further_player", kFurtherPlayerBox},
    {"players", kPlayersBox},
    {"delete_player", kDeletePlayerBox},
    {"options", kOptionsBox},
    {"menu", kInGameMenuBox},
    {"clue", kClueBox},
    {"notice", kNoticeBox},
    {"new_game", kNewGameQuestionBox},
    {"story", kStoryBox},
    {"new_game_or_map", kNewGameOrMapQuestionBox},
    {"help", kHelpBox},
    {"score", kScoreBox},
    {"demolish", kDemolishQuestionBox},
    {"achievement", kAchievementBox},
    {"restart", kRestartQuestionBox},
}};

struct NamedButton {
  std::int16_t type;  // -1: every box
  std::string_view name;
  int index;
};

// Button 0 confirms and button 1 cancels in every box; the boxes with
// buttons of their own name them.
constexpr std::array<NamedButton, 14> kBoxButtons = {{
    {-1, "ok", 0},
    {-1, "yes", 0},
    {-1, "no", 1},
    {-1, "cancel", 1},
    {kInGameMenuBox, "resume", CMenuBox::kResumeButton},
    {kInGameMenuBox, "restart", CMenuBox::kRestartButton},
    {kInGameMenuBox, "options", CMenuBox::kOptionsButton},
    {kInGameMenuBox, "help", CMenuBox::kHelpButton},
    {kInGameMenuBox, "quit", CMenuBox::kQuitButton},
    {kScoreBox, "continue", CScoreBox::kContinueButton},
    {kScoreBox, "replay", CScoreBox::kReplayButton},
    {kPlayersBox, "new", CPlayersBox::kNewButton},
    {kPlayersBox, "delete", CPlayersBox::kDeleteButton},
    {kPlayersBox, "done", CPlayersBox::kDoneButton},
}};

// The prefixes keep a tag and a state of the same name apart in one map. SlotValue and
// ExpectUnchanged rely on this spelling of the keys.
void Collect(const CVariableStore& store, SlotContents& contents) {
  for (const auto& tag : store.GetTags()) {
    contents["tag " + ToUtf8(tag.name)] = std::to_string(tag.value);
  }
  for (const auto& state : store.GetStates()) {
    contents["state " + ToUtf8(state.name)] = ToUtf8(state.value);
  }
}

}  // namespace

bool ClickPicks(CQuillhaven& town, CLot& lot, int x, int y) {
  const auto sx = static_cast<std::int16_t>(x);
  const auto sy = static_cast<std::int16_t>(y);
  // The bounds are tested before the desk or a lot sees the narrowed coordinates: an x of 65636
  // would otherwise wrap to 100 and look like a point on the screen.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight || platform::Contains(town.menuButtonRect, x, y) ||
      (town.desk && town.desk->HitTest(sx, sy))) {
    return false;
  }
  // The order of town.lots decides: the first lot that takes the point ends the search, even if
  // the lot asked about would take it too.
  for (CLot* other : town.lots) {
    if (other->HitTest(sx, sy, true, false)) {
      return other == &lot;
    }
  }
  return false;
}

std::optional<std::int32_t> Number(std::string_view word) {
  // At most nine characters, sign included, so the largest result is 999999999 and the sum below
  // cannot overflow 32 bits.
  if (word.empty() || word.size() > 9) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  bool negative = word.front() == '-';
  if (negative) {
    word.remove_prefix(1);
  }
  // A lone "-" is no number.
  if (word.empty()) {
    return std::nullopt;
  }
  for (const char c : word) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    // "-42" goes to 4, then to 42, and is negated at the end.
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::optional<std::int32_t> TokenNumber(std::span<const std::string_view> table, std::int32_t first,
                                        std::string_view word) {
  // A plain number is returned as it stands, without adding first and without a check against the
  // table's size.
  if (const auto number = Number(word)) {
    return number;
  }
  const auto found = std::find(table.begin(), table.end(), word);
  if (found == table.end()) {
    return std::nullopt;
  }
  // With first at 10, the table's third token gives 12.
  return first + static_cast<std::int32_t>(found - table.begin());
}

CQuillhaven* Town() { return TownGameIsCurrent() ? dynamic_cast<CQuillhaven*>(gPuzzle) : nullptr; }

bool BoxIsUp(std::int16_t type) {
  const CButtonBox* box = gPopupManager != nullptr ? gPopupManager->CurrentBox() : nullptr;
  return box != nullptr && box->Type() == type && box->IsUp();
}

std::optional<std::int16_t> BoxType(std::string_view name) {
  for (const NamedBox& box : kBoxes) {
    if (box.name == name) {
      return box.type;
    }
  }
  return std::nullopt;
}

std::optional<int> BoxButtonIndex(std::int16_t type, std::string_view name) {
  // A number out of range goes on to the names below, matches none of them and so gives nothing.
  if (const auto number = Number(name); number && *number >= 0 && *number < kMaxBoxButtons) {
    return *number;
  }
  for (const NamedButton& button : kBoxButtons) {
    if ((button.type == -1 || button.type == type) && button.name == name) {
      return button.index;
    }
  }
  return std::nullopt;
}

std::optional<platform::Point> LotPlace(std::int32_t id) {
  CQuillhaven* town = Town();
  if (town == nullptr || !town->lotsById.contains(id)) {
    return std::nullopt;
  }
  CLot& lot = *town->lotsById.at(id);
  // The lot's own image is preferred; the structure's stands in when there is none. Its size
  // bounds the search below.
  const C2DObject* picture = lot.LotImage() != nullptr ? lot.LotImage() : lot.StructureImage();
  if (picture == nullptr) {
    return std::nullopt;
  }
  // The point of the picture nearest its middle.
  const int cx = static_cast<int>(lot.position.x);
  const int cy = static_cast<int>(lot.position.y);
  std::optional<platform::Point> best;
  int bestDistance = 0;
  // The grid starts at the picture's edge, not its middle: a width of 10 gives the offsets -5, -1
  // and 3, so the middle itself is tried just when half the size is a multiple of kSearchStep.
  for (int dy = -picture->height / 2; dy <= picture->height / 2; dy += kSearchStep) {
    for (int dx = -picture->width / 2; dx <= picture->width / 2; dx += kSearchStep) {
      const int distance = dx * dx + dy * dy;
      // Comparing distances first spares the hit tests for points that could not win. Squared
      // distances order the points as well as true ones, and of equally near points the first
      // found stays.
      if ((!best || distance < bestDistance) && ClickPicks(*town, lot, cx + dx, cy + dy)) {
        best = platform::Point{cx + dx, cy + dy};
        bestDistance = distance;
      }
    }
  }
  return best;
}

namespace {

// The desk's open tab; the structure tab while none is open.
CDeskTab* OpenTab() {
  CQuillhavenDesk* desk = Desk();
  if (desk == nullptr) {
    return nullptr;
  }
  return desk->ActiveTab() != nullptr ? desk->ActiveTab() : desk->GetTab(kStructureTab);
}

}  // namespace

std::optional<platform::Point> ShownButtonPlace(std::int32_t id) {
  const CDeskTab* tab = OpenTab();
  if (tab == nullptr || id < 0) {
    return std::nullopt;
  }
  for (const DeskRowButton& button : tab->ShownRow()) {
    if (button.id == id && button.image != nullptr) {
      return ImageCentre(*button.image);
    }
  }
  return std::nullopt;
}

std::optional<platform::Point> DeskButtonPlace(std::int32_t id) {
  // Only a shown button's id is one the tab knows.
  const std::optional<platform::Point> place = ShownButtonPlace(id);
  // OpenTab cannot give nullptr here, since ShownButtonPlace finds a place only when there is a
  // tab.
  return place && OpenTab()->IsButtonEnabled(id) ? place : std::nullopt;
}

std::optional<platform::Point> TabPlace(std::int32_t tab) {
  CQuillhavenDesk* desk = Desk();
  const CDeskTab* found = desk != nullptr ? desk->GetTab(tab) : nullptr;
  if (found == nullptr || found->InactiveHeader() == nullptr) {
    return std::nullopt;
  }
  return ImageCentre(*found->InactiveHeader());
}

std::optional<platform::Point> BoxButtonPlace(int index) {
  const CButtonBox* box = gPopupManager != nullptr ? gPopupManager->CurrentBox() : nullptr;
  // The index is held against the count before GetButton is asked for it. A disabled button has no
  // place, just like a missing one.
  if (box == nullptr || !box->IsUp() || index >= box->ButtonCount() || box->GetButton(index).disabled) {
    return std::nullopt;
  }
  return Centre(box->GetButton(index).rect);
}

std::optional<platform::Point> SceneObjectPlace(std::u16string_view name) {
  if (gCurrentScene == nullptr) {
    return std::nullopt;
  }
  // A hot spot wins over a picture of the same name and is clicked in the middle of its hit
  // rectangle.
  if (const CSceneObject* spot = gCurrentScene->FindObject(name, 1, kHotSpotTag)) {
    return Centre(spot->hitRect);
  }
  for (const std::uint32_t tag : {k2DObjectTag, kAnimationTag}) {
    // A name that is not found passes through the cast as nullptr, so the next tag is tried.
    if (const auto* picture = dynamic_cast<const C2DObject*>(gCurrentScene->FindObject(name, 1, tag))) {
      return ImageCentre(*picture);
    }
  }
  return std::nullopt;
}

SlotContents ReadSlot(std::int16_t slot) {
  // The running game's store is noted before a second one is made to load the file into.
  CVariableStore* game = gVariableStore;
  SlotContents contents;
  {
    CVariableStore file;
    if (file.LoadSlot(slot)) {
      Collect(file, contents);
    }
  }
  // Put back after the block has destroyed the second store, so that neither its making, its
  // loading nor its end can leave the game with another store.
  gVariableStore = game;
  return contents;
}

}  // namespace playthrough
