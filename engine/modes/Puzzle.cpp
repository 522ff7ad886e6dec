#include "engine/modes/Puzzle.h"

#include <utility>

#include "engine/modes/SceneManager.h"
#include "engine/modes/TownGame.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/PopupManager.h"

CPuzzle* gPuzzle = nullptr;

ITownGame* CurrentTownGame() { return gPuzzle != nullptr ? gPuzzle->AsTownGame() : nullptr; }

bool TownGameIsCurrent() { return CurrentTownGame() != nullptr; }

CPuzzle::CPuzzle(std::uint16_t modeNumber) : modeNumber_(modeNumber) {
  if (gVariableStore != nullptr) {
    levelDone = gVariableStore->GetTag(u"level_done") != kAbsentTag;
    levelTime = static_cast<std::int16_t>(gVariableStore->GetTag(u"level_time"));
  }
  gPuzzle = this;
}

CPuzzle::~CPuzzle() {
  DeleteObjectList(children_);
  if (gPuzzle == this) {
    gPuzzle = nullptr;
  }
}

void CPuzzle::Update(float dt) {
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

void CPuzzle::SaveLastLocation() const {
  if (gCurrentScene != nullptr && gVariableStore != nullptr) {
    gVariableStore->SetState(u"last_location", SceneNameOfPath(gCurrentScene->SceneName()));
  }
}

void CPuzzle::AddToObjectList(Children& children, std::unique_ptr<CSceneObject> object) {
  if (object) {
    children.push_back(std::move(object));
  }
}

void CPuzzle::UpdateObjectList(Children& children, float dt) {
  // By index: a child's update may add a child.
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->Update(dt);
  }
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
  while (!children.empty()) {
    children.pop_back();
  }
}
