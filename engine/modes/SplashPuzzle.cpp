/*
 * Steps through numbered pictures on a timer, counting down, and hands over to the main menu when
 * the next number has no file. Update queues script commands for each step, and their "action
 * splash" comes back through OnAction, which shows the picture and allows the next step. The timer
 * runs even when a picture cannot be shown, so the sequence still moves on.
 */
#include "engine/modes/SplashPuzzle.h"

#include "engine/core/DebugLog.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/LooseFiles.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "platform/Renderer.h"

namespace {

// The object that shows the pictures: the first named "logo", else the first named "splash".
CSceneObject* PictureObject() {
  if (gCurrentScene == nullptr) {
    return nullptr;
  }
  if (CSceneObject* logo = gCurrentScene->FindObject(u"logo", 1, 0)) {
    return logo;
  }
  return gCurrentScene->FindObject(u"splash", 1, 0);
}

}  // namespace

CSplashPuzzle::CSplashPuzzle() {
  // Only the highest number is tested; without that file the count starts at 1 whether or not
  // picture 1 exists.
  pictureNumber_ = LooseFileExists(PicturePath(kPictureCount)) ? kPictureCount : 1;
  ShowPicture();
  timer_ = 0.0f;
}

std::u16string CSplashPuzzle::PicturePath(std::uint16_t number) { return FormatW(u"fsdata\\splash%d.jpg", number); }

void CSplashPuzzle::Update(float dt) {
  timer_ += dt;
  // The timer keeps counting while a step is queued, so if the fade outlasts the picture's time,
  // the next step follows as soon as the flag clears.
  if (timer_ < kPictureSeconds || stepQueued_) {
    return;
  }
  // From 2 this gives 1 and splash1.jpg is tried; from 1 it gives 0, and with no splash0.jpg the
  // menu follows.
  --pictureNumber_;
  timer_ = 0.0f;
  if (gEventManager == nullptr) {
    return;
  }
  // Set before the commands are handed over, so that an "action splash" run at once could still
  // clear it.
  stepQueued_ = true;
  if (LooseFileExists(PicturePath(pictureNumber_))) {
    gEventManager->RunCommands(u"fade out, action splash, fade in", nullptr);
  } else {
    // The scene change deletes this mode, so "action player" must come after it to reach the
    // menu's mode. Nothing here clears stepQueued_, so the menu is requested once.
    gEventManager->RunCommands(u"fade out, scene mainmenu, action player, fade in", nullptr);
  }
}

void CSplashPuzzle::OnAction(std::u16string_view name, std::u16string_view, std::u16string_view) {
  if (EqualsNoCase(name, u"splash")) {
    stepQueued_ = false;
    ShowPicture();
  }
}

std::int16_t CSplashPuzzle::GetCursor() { return -1; }

void CSplashPuzzle::ShowPicture() {
  CSceneObject* object = PictureObject();
  if (object == nullptr) {
    return;
  }
  auto* picture = dynamic_cast<C2DObject*>(object);
  if (picture == nullptr) {
    DebugLog(u"Splash: %s shows no image", object->name);
    return;
  }
  const std::u16string path = PicturePath(pictureNumber_);
  // A picture that did not load keeps its scale: it has no size to fill the screen from.
  if (!picture->Load(path) || picture->width <= 0 || picture->height <= 0) {
    DebugLog(u"Splash: %s could not be shown", path);
    return;
  }
  // Fills the screen; a picture of the screen's size gets exactly 1.
  picture->scale.x = static_cast<float>(platform::kLogicalWidth) / static_cast<float>(picture->width);
  // Each axis has its own factor, so proportions may change: a picture of full width but half the
  // height gets 1 and 2. The casts avoid integer division.
  picture->scale.y = static_cast<float>(platform::kLogicalHeight) / static_cast<float>(picture->height);
}

void CSplashPuzzle::AddCodeRequests(CodeRequests& requests) {
  for (std::uint16_t number = 1; number <= kPictureCount; ++number) {
    requests.AddLooseFiles(u"the splash", {PicturePath(number)});
  }
}
