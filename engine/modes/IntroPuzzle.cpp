/*
 * Plays a story from objects of the current scene without a list of its own: a next line or panel
 * exists when an object with the next number is found. Update counts the timer down and a click
 * takes the same steps at once, the lines of a panel first, then the next panel. When a step finds
 * no further picture, the scene's "done" event runs. Panels and lines count from 1, and a timer at
 * 0 means that nothing moves on by itself.
 */
#include "engine/modes/IntroPuzzle.h"

#include <string>

#include "engine/app/ProfileSlot.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/Keys.h"

namespace {

CSceneObject* FindIntroObject(std::u16string_view name) {
  return gCurrentScene != nullptr ? gCurrentScene->FindObject(name, 1, 0) : nullptr;
}

// The closing dot matters, as objects are found by a part of their name: without it panel 1 would
// also match "_panel10." and "_panel1_text".
std::u16string PictureName(int panel) { return FormatW(u"_panel%d.", panel); }

std::u16string MalePictureName(int panel) { return FormatW(u"_panel%d_male.", panel); }

std::u16string FirstLineName(int panel) { return FormatW(u"_panel%d_text", panel); }

std::u16string LineName(int panel, int line) { return FormatW(u"_panel%d_text_%d", panel, line); }

// Shown from transparent, with no one to tell when the fade ends.
void FadeIn(CSceneObject* object) {
  if (object != nullptr) {
    object->StartFade(FadeDirection::kIn, nullptr);
  }
}

}  // namespace

CIntroPuzzle::CIntroPuzzle() : CPuzzle(kIntroMode) {
  timer_ = PanelSeconds();
  ShowPanel(panel_);
}

CIntroPuzzle::~CIntroPuzzle() { SaveLastLocation(); }

float CIntroPuzzle::PanelSeconds() const { return HasNextTextLine() ? kLineSeconds : kSingleLineSeconds; }

void CIntroPuzzle::Update(float dt) {
  CPuzzle::Update(dt);
  if (timer_ <= 0.0f) {
    return;
  }
  timer_ -= dt;
  if (timer_ > 0.0f) {
    return;
  }
  if (HasNextTextLine()) {
    NextTextLine();
    return;
  }
  // The last panel's last line stays until a click, the space key or "skip".
  timer_ = 0.0f;
  if (HasNextPanel()) {
    NextPanel();
  }
}

void CIntroPuzzle::OnMouseDown(std::int16_t, std::int16_t) {
  if (gEventManager != nullptr && gEventManager->IsBusy()) {
    return;
  }
  if (HasNextTextLine()) {
    NextTextLine();
  } else {
    NextPanel();
  }
}

void CIntroPuzzle::OnKeyDown(std::uint16_t key) {
  if (key == kSpaceCode) {
    OnMouseDown(0, 0);
  }
}

void CIntroPuzzle::OnAction(std::u16string_view name, std::u16string_view, std::u16string_view) {
  if (EqualsNoCase(name, u"skip")) {
    timer_ = 0.0f;
    RunDoneEvent();
  }
}

bool CIntroPuzzle::ShowPanel(std::int16_t panel) {
  CSceneObject* picture = nullptr;
  if (gVariableStore != nullptr && gVariableStore->GetTag(kGenderTag) == 1) {
    picture = FindIntroObject(MalePictureName(panel));
  }
  // Players of the other gender, and panels without a male picture, get the common one.
  if (picture == nullptr) {
    picture = FindIntroObject(PictureName(panel));
  }
  if (picture == nullptr) {
    return false;
  }
  FadeIn(picture);
  FadeIn(FindIntroObject(FirstLineName(panel)));
  return true;
}

// The first line has no number in its name, so with line_ at 1 the search starts at
// "_panel1_text_2".
bool CIntroPuzzle::HasNextTextLine() const { return FindIntroObject(LineName(panel_, line_ + 1)) != nullptr; }

bool CIntroPuzzle::HasNextPanel() const { return FindIntroObject(PictureName(panel_ + 1)) != nullptr; }

void CIntroPuzzle::NextTextLine() {
  ++line_;
  // A click restarts the full time too, so a line brought early is not cut short.
  timer_ = kLineSeconds;
  FadeIn(FindIntroObject(LineName(panel_, line_)));
}

void CIntroPuzzle::NextPanel() {
  ++panel_;
  line_ = 1;
  if (!ShowPanel(panel_)) {
    // panel_ is now past the last picture; the stopped timer keeps Update from stepping on again.
    timer_ = 0.0f;
    RunDoneEvent();
    return;
  }
  timer_ = PanelSeconds();
}

void CIntroPuzzle::RunDoneEvent() {
  std::u16string commands;
  if (gCurrentScene != nullptr && gCurrentScene->GetEventCommand(commands, u"done") && gEventManager != nullptr) {
    gEventManager->RunCommands(commands, nullptr);
  }
}
