/*
 * Copies the saved ratings and earned flags into arrays when the screen is made, and shows the
 * icon of each flag that is set. Render then draws from the ratings, and OnMouseDown turns the
 * first icon hit into a script command that depends on the flag. Scene objects are looked up by
 * name at each use and not kept, so without a scene or an object that part is left out.
 */
#include "desk/AchievementsPuzzle.h"

#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/EventManager.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"
#include "platform/Renderer.h"

namespace {

// A rating is stored plus 2: a missing item reads as no stars.
constexpr std::int32_t kStoredNone = 2;

CSceneObject* SceneObject(std::u16string_view name) {
  return gCurrentScene != nullptr ? gCurrentScene->FindObject(name, 1, 0) : nullptr;
}

}  // namespace

std::u16string CAchievementsPuzzle::IconName(std::size_t achievement) { return FormatW(u"ach%02d", achievement + 1); }

CAchievementsPuzzle::CAchievementsPuzzle() {
  std::u16string value;
  if (gVariableStore != nullptr && gVariableStore->GetState(u"g_level_star_ratings", &value)) {
    StateListReader ratings(value);
    for (std::int16_t& rating : starRatings_) {
      // A stored 5 gives 3 stars and a missing item gives 0. A stored 0 gives -2, for which
      // Render's loop draws nothing.
      rating = TruncateTo<std::int16_t>(static_cast<double>(ratings.Int(kStoredNone)) - kStoredNone);
    }
  }
  if (gVariableStore != nullptr && gVariableStore->GetState(u"g_achievements", &value)) {
    StateListReader earned(value);
    for (bool& entry : earned_) {
      entry = earned.Bool();
    }
  }
  for (std::size_t i = 0; i < kAchievements; ++i) {
    CSceneObject* icon = earned_[i] ? SceneObject(IconName(i)) : nullptr;
    if (icon != nullptr) {
      icon->Show();
    }
  }
}

CAchievementsPuzzle::~CAchievementsPuzzle() = default;

void CAchievementsPuzzle::Render() {
  CPuzzle::Render();
  CSceneObject* star = SceneObject(u"small_star");
  if (star == nullptr) {
    return;
  }
  // Levels fill a column downwards before the next one starts: level index 17 is column 1, row 2,
  // so its first star stands at x 191 + 219 = 410, y 111 + 70 = 181.
  for (std::size_t level = 0; level < kLevels; ++level) {
    const int column = static_cast<int>(level / kRowsPerColumn);
    const int row = static_cast<int>(level % kRowsPerColumn);
    const int left = kStarsLeft + kColumnStep * column;
    // Stars past the screen's edge would not show: a damaged rating draws no more than fit.
    for (int k = 0; k < starRatings_[level] && left + kStarStep * k < platform::kLogicalWidth; ++k) {
      star->RenderAt(static_cast<float>(left + kStarStep * k), static_cast<float>(kStarsTop + kRowStep * row), 0.0f,
                     CSceneObject::kKeepAlpha);
    }
  }
}

void CAchievementsPuzzle::OnMouseDown(std::int16_t x, std::int16_t y) {
  for (std::size_t i = 0; i < kAchievements; ++i) {
    CSceneObject* icon = SceneObject(IconName(i));
    if (icon == nullptr || !icon->Contains(x, y, false)) {
      continue;
    }
    if (gEventManager != nullptr) {
      // The number sent counts from 0 while icon names count from 1: "ach05" sends 4 when earned
      // and -4 when not.
      gEventManager->RunCommands(FormatW(earned_[i] ? u"buttonbox 20 %d" : u"buttonbox 20 -%d", i), nullptr);
    }
    return;
  }
}
