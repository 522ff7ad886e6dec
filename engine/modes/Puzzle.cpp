/*
 * Supplies the behaviour that game modes share: constructing one makes it the current mode in
 * gPuzzle, and destroying it clears that pointer if it still refers to it. Update, Render and the
 * device calls pass through static list helpers to children_, which owns the effects. AddSparkle
 * feeds that list, and UpdateObjectList empties it again as effects report themselves finished.
 * The input and action handlers do nothing until a mode overrides them.
 */
#include "engine/modes/Puzzle.h"

#include <numbers>
#include <utility>

#include "engine/modes/SceneManager.h"
#include "engine/modes/TownGame.h"
#include "engine/resources/CodeRequests.h"
#include "engine/scene/RingEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/PopupManager.h"

CPuzzle* gPuzzle = nullptr;

ITownGame* CurrentTownGame() { return gPuzzle != nullptr ? gPuzzle->AsTownGame() : nullptr; }

bool TownGameIsCurrent() { return CurrentTownGame() != nullptr; }

CPuzzle::CPuzzle(std::uint16_t modeNumber) : modeNumber_(modeNumber) {
  // Without a variable store both fields keep their defaults, false and -1.
  if (gVariableStore != nullptr) {
    levelDone = gVariableStore->GetTag(u"level_done") != kAbsentTag;
    levelTime = static_cast<std::int16_t>(gVariableStore->GetTag(u"level_time"));
  }
  // The newest mode takes over even if an older one still exists; the older one's destructor then
  // finds another pointer here and leaves it alone.
  gPuzzle = this;
}

CPuzzle::~CPuzzle() {
  // The children go while gPuzzle may still point here, but the derived part of the mode is
  // already destroyed, so virtual calls made now reach the versions in CPuzzle.
  DeleteObjectList(children_);
  if (gPuzzle == this) {
    gPuzzle = nullptr;
  }
}

void CPuzzle::Update(float dt) {
  // The pause also delays deletion, since finished children are removed inside UpdateObjectList.
  if (!IsPauseDimming()) {
    UpdateObjectList(children_, dt);
  }
}

void CPuzzle::Render() { RenderObjectList(children_); }

void CPuzzle::OnMouseDown(std::int16_t, std::int16_t) {}

void CPuzzle::OnRightMouseDown(std::int16_t, std::int16_t) {}

void CPuzzle::OnMouseUp(std::int16_t, std::int16_t) {}

void CPuzzle::OnKeyDown(std::uint16_t) {}

void CPuzzle::OnLostDevice() { ObjectListOnLostDevice(children_); }

void CPuzzle::OnResetDevice() { ObjectListOnResetDevice(children_); }

void CPuzzle::OnAction(std::u16string_view, std::u16string_view, std::u16string_view) {}

bool CPuzzle::TestAction(std::u16string_view) { return false; }

std::int16_t CPuzzle::GetCursor() { return 0; }

void CPuzzle::Refresh() {}

ITownGame* CPuzzle::AsTownGame() { return nullptr; }

void CPuzzle::AddCodeRequests(CodeRequests& requests) { requests.AddImages(u"the sparkles", {kSparkleTexture}); }

void CPuzzle::SaveLastLocation() const {
  if (gCurrentScene != nullptr && gVariableStore != nullptr) {
    gVariableStore->SetState(u"last_location", SceneNameOfPath(gCurrentScene->SceneName()));
  }
}

void CPuzzle::AddSparkle(int x, int y) {
  constexpr int kGlints = 10;
  constexpr float kRingRadius = 10.0f;
  constexpr float kGlintSize = 20.0f;
  // Opaque this long, then fading out over a second.
  constexpr float kGlintLife = 0.1f;
  auto sparkle = std::make_unique<CRingEmitter>(static_cast<float>(x), static_cast<float>(y), kRingRadius);
  // Without its texture the sparkle makes nothing and goes at its first update.
  sparkle->Init(kSparkleTexture, kGlints, 0.0f, static_cast<float>(kGlints), 0.0f);
  sparkle->SetAngleRange(2.0f * std::numbers::pi_v<float>);
  sparkle->SetSize(kGlintSize, false, false, false, false);
  sparkle->SetFade(false, true);
  sparkle->SetLife(kGlintLife, 0.0f);
  sparkle->Emit();
  // Handed over last, because the move leaves the local pointer empty.
  AddToObjectList(children_, std::move(sparkle));
}

// Null is dropped here, so the list loops can call each child without a check.
void CPuzzle::AddToObjectList(Children& children, std::unique_ptr<CSceneObject> object) {
  if (object) {
    children.push_back(std::move(object));
  }
}

void CPuzzle::UpdateObjectList(Children& children, float dt) {
  // By index: a child's update may add a child.
  for (size_t i = 0; i < children.size(); ++i) {
    // The size is read again on each pass, so a child added during the loop gets its first update
    // in the same frame. Growth may move the pointers but not the objects they own.
    children[i]->Update(dt);
  }
  // Removal waits until the loop is over, so no index shifts under it. With A, B and C where B is
  // finished, A and C remain in that order. A child without IFinishable gives a null cast and
  // stays.
  std::erase_if(children, [](const std::unique_ptr<CSceneObject>& child) {
    auto* finishable = dynamic_cast<IFinishable*>(child.get());
    return finishable != nullptr && finishable->IsFinished();
  });
}

void CPuzzle::RenderObjectList(const Children& children) {
  for (const auto& child : children) {
    child->Render();
  }
}

void CPuzzle::ObjectListOnLostDevice(const Children& children) {
  for (const auto& child : children) {
    child->OnLostDevice();
  }
}

void CPuzzle::ObjectListOnResetDevice(const Children& children) {
  for (const auto& child : children) {
    child->OnResetDevice();
  }
}

void CPuzzle::DeleteObjectList(Children& children) {
  // Popping one at a time guarantees last-to-first deletion, an order that clear() does not
  // promise.
  while (!children.empty()) {
    children.pop_back();
  }
}
