/*
 * Loads a scene from a stream of tagged chunks and then runs it. Load passes each tag to
 * ReadChunk, which fills one scene field or has a new object read its own record. The updates and
 * lookups walk the objects in list order, while Render and Pick share one depth-sorted list, so
 * what is drawn in front is the first to be tried under the mouse. Of the events only the first
 * that holds runs; of the music each entry that holds plays. The banner is a small state machine
 * advanced at the end of Update.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/DebugLog.h"
#include "engine/modes/GameModes.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/scene/HotSpot.h"
#include "engine/scene/Tags.h"
#include "engine/script/Condition.h"
#include "engine/script/EventManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/Dialogue.h"

CScene* gCurrentScene = nullptr;
CScene* gLoadingScene = nullptr;

namespace {

// The banner rises this many pixels a second and loses this much alpha a second.
constexpr float kBannerRiseSpeed = 100.0f;
// Against the rise speed this is two units of alpha for each pixel climbed, so the banner is gone
// after rising about half of kOpaque in pixels.
constexpr float kBannerFadeSpeed = 200.0f;

// Only these two key names are known; a hot spot with another name is never fired by a key.
bool KeyMatches(std::u16string_view keyName, std::uint16_t key) {
  return (key == 27 && EqualsNoCase(keyName, u"VK_ESCAPE")) || (key == 13 && EqualsNoCase(keyName, u"VK_RETURN"));
}

}  // namespace

CScene::~CScene() {
  objects_.reset();
  // A conversation never outlives the scene it was held over.
  if (gDialogue != nullptr && gDialogue->IsActive()) {
    gDialogue->Close(CDialogue::Saving::kWithoutSaving);
  }
  // The globals are cleared only when they point here, so destroying an old scene after a new one
  // was set leaves the new one in place.
  if (gCurrentScene == this) {
    gCurrentScene = nullptr;
  }
  if (gLoadingScene == this) {
    gLoadingScene = nullptr;
  }
}

bool CScene::Load(std::u16string_view path) {
  // The old objects go before the file is opened, so pointers to them are invalid after a Load
  // even when it fails.
  objects_ = std::make_unique<CObjectList>();
  const std::unique_ptr<ArchiveFile> file = ArchiveFile::Open(path);
  if (!file) {
    DebugLog(u"Scene %s cannot be opened", path);
    return false;
  }
  for (;;) {
    std::uint32_t tag = 0;
    if (!file->ReadValue(tag)) {
      DebugLog(u"Scene %s ends before DONE", path);
      return false;
    }
    if (tag == kSceneDoneTag) {
      return true;
    }
    // The tag has been read already, so its size is taken off again: with Tell at 104 the chunk
    // began at 100.
    const std::uint32_t start = file->Tell() - std::uint32_t{sizeof tag};
    ReadChunk(tag, *file);
    // Records carry no length: once one runs past the data, nothing after it can be trusted.
    if (file->HadShortRead()) {
      DebugLog(u"Scene %s: the data ends inside the chunk at %u", path, start);
      return false;
    }
  }
}

void CScene::ReadChunk(std::uint32_t tag, ArchiveFile& file) {
  // Scene chunks carry no field count, so the reader is given a count of 1: each case may read one
  // field, and a second call would read nothing. Objects do not use this reader but read from the
  // file themselves.
  RecordReader payload(file, 1);
  switch (tag) {
    case kSceneNameTag:
      payload.Text("scene", sceneName_, kSceneNameUnits);
      return;
    case kGameModeTag:
      payload.Text("puzzle", gameModeName_, kGameModeNameUnits);
      return;
    case kShowFlagTag:
      payload.Field("show", showFlag);
      return;
    case kOutdoorFlagTag:
      payload.Field("outdoor", outdoorFlag);
      return;
    case kFakeFlagTag:
      payload.Field("fake", fakeFlag);
      return;
    case kNoEventsFlagTag:
      payload.Field("noEvents", noEventsFlag);
      return;
    // The list's fields have the sizes AddEvent and AddMusic cut to, so they are read in place.
    case kSceneEventsTag:
      payload.List("events", events_, kCommandStringUnits);
      return;
    case kSceneMusicTag:
      payload.List("music", music_, kMusicFileUnits);
      return;
    default:
      break;
  }
  if (CSceneObject* object = objects_->CreateObject(tag)) {
    object->ReadRecord(file);
  } else {
    // Without a class there is no telling how long the record is: the next
    // four bytes are taken as the next tag.
    DebugLog(u"Scene: tag %08x at %u makes no object", tag, file.Tell() - std::uint32_t{sizeof tag});
  }
}

void CScene::Start() {
  for (const auto& object : objects_->Objects()) {
    object->SetVisible(true);
  }
  // This comes before the intro test, because the game mode tested there may be the one made here.
  CreatePuzzle();
  // The intro runs its story itself: no scene event starts with it.
  if (gPuzzle == nullptr || gPuzzle->ModeNumber() != CPuzzle::kIntroMode) {
    RunFirstTrueEvent();
  }
  StartMusic();
}

void CScene::Stop() {
  for (const auto& object : objects_->Objects()) {
    object->SetVisible(false);
  }
}

void CScene::Update(float dt) {
  for (const auto& object : objects_->Objects()) {
    object->Update(dt);
  }
  UpdateBanner(dt);
}

void CScene::UpdatePaths(float dt) {
  for (const auto& object : objects_->Objects()) {
    if (object->TypeTag() == kPathTag || object->TypeTag() == kLotTag) {
      object->Update(dt);
    }
  }
}

void CScene::UpdateVisibilities() {
  for (const auto& object : objects_->Objects()) {
    object->UpdateVisibility();
  }
}

std::vector<CSceneObject*> CScene::SortedVisibleObjects() const {
  // Each depth is fetched once and kept beside its object, so the keys cannot change while the
  // sort compares them.
  std::vector<std::pair<float, CSceneObject*>> keyed;
  for (const auto& object : objects_->Objects()) {
    if (object->IsVisible()) {
      const float key = object->GetSortDepth();
      // A depth that is no number sorts as 0, so the order stays a strict one.
      keyed.emplace_back(std::isnan(key) ? 0.0f : key, object.get());
    }
  }
  // Stable: objects of equal depth keep their file order, the later one in front.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CSceneObject*> sorted;
  sorted.reserve(keyed.size());
  for (const auto& entry : keyed) {
    sorted.push_back(entry.second);
  }
  return sorted;
}

void CScene::Render() {
  // One list serves the three passes, so an object that hides itself in an early pass still gets
  // the later ones. Each pass ends for all objects before the next begins.
  const std::vector<CSceneObject*> sorted = SortedVisibleObjects();
  for (CSceneObject* object : sorted) {
    object->PreRender();
  }
  for (CSceneObject* object : sorted) {
    object->Render();
  }
  for (CSceneObject* object : sorted) {
    object->PostRender();
  }
}

// Both loops run from the end of the back-to-front list. If a priority object at depth 1 and a
// plain one at depth 5 both contain the point, the first loop returns the one at depth 1.
CSceneObject* CScene::Pick(std::int16_t x, std::int16_t y) {
  const std::vector<CSceneObject*> sorted = SortedVisibleObjects();
  // A priority object under the point wins even over objects drawn in front of it.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    if ((*it)->priority && (*it)->Contains(x, y, true)) {
      return *it;
    }
  }
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    if ((*it)->Contains(x, y, true)) {
      return *it;
    }
  }
  return nullptr;
}

bool CScene::OnKey(std::uint16_t key) {
  for (const auto& object : objects_->Objects()) {
    CHotSpot* spot = ObjectAs<CHotSpot>(object.get());
    if (spot == nullptr || !KeyMatches(spot->keyName, key)) {
      continue;
    }
    // The click is handled first, so GetEvent sees the state it leaves behind.
    spot->OnClick();
    std::u16string commands;
    spot->GetEvent(commands);
    if (gEventManager != nullptr) {
      gEventManager->RunCommands(commands, nullptr);
    }
    // Returning at once also means the loop does not go on through a list that the commands may
    // have changed. The key counts as used even when the hot spot gave no commands.
    return true;
  }
  return false;
}

void CScene::RefreshHotSpots() {
  for (const auto& object : objects_->Objects()) {
    if (CHotSpot* spot = ObjectAs<CHotSpot>(object.get())) {
      spot->ResetHover();
    }
  }
}

CSceneObject* CScene::FindObject(std::u16string_view namePart, std::uint16_t n, std::uint32_t typeTag) const {
  std::uint16_t found = 0;
  for (const auto& object : objects_->Objects()) {
    // The count goes up only when type and name both match. For "bus_stop_1", "tree", "bus_stop_2"
    // and the part "bus_stop_", an n of 2 gives the third object.
    if ((typeTag == 0 || object->TypeTag() == typeTag) && ContainsNoCase(object->name, namePart) && ++found == n) {
      return object.get();
    }
  }
  return nullptr;
}

// Unlike in FindObject, a type tag of 0 is no wildcard here.
CSceneObject* CScene::FindObjectByTag(std::uint16_t n, std::uint32_t typeTag) const {
  std::uint16_t found = 0;
  for (const auto& object : objects_->Objects()) {
    if (object->TypeTag() == typeTag && ++found == n) {
      return object.get();
    }
  }
  return nullptr;
}

// Appends to out without clearing it, so several types can be gathered in one vector.
void CScene::CollectObjectsByTag(std::uint32_t typeTag, std::vector<CSceneObject*>& out) const {
  for (const auto& object : objects_->Objects()) {
    if (object->TypeTag() == typeTag) {
      out.push_back(object.get());
    }
  }
}

bool CScene::GetEventCommand(std::u16string& out, std::u16string_view filter) const {
  const auto filtered = [filter](const ConditionalEntry& event) {
    return filter.empty() || ContainsNoCase(event.condition, filter);
  };
  const ConditionalEntry* entry = FirstThatHolds(events_, filtered);
  // The output is emptied when no event holds. An event with an empty command string still returns
  // true, so the result, not the text, tells whether one was found.
  out = entry != nullptr ? entry->text : std::u16string();
  return entry != nullptr;
}

void CScene::RunFirstTrueEvent() {
  std::u16string commands;
  if (GetEventCommand(commands) && gEventManager != nullptr) {
    gEventManager->RunCommands(commands, nullptr);
  }
}

void CScene::StartMusic() {
  if (gSoundManager == nullptr) {
    return;
  }
  // Music that the new scene also lists, with a condition that holds, is spared here and then
  // skipped by the IsPlaying test, so it plays on across the change of scene without a restart.
  gSoundManager->StopForeignMusic([this](std::u16string_view path) { return IsSceneMusic(path); });
  for (const ConditionalEntry& entry : music_) {
    if (EvaluateCondition(entry.condition) && !gSoundManager->IsPlaying(entry.text)) {
      gSoundManager->Play(entry.text, true, nullptr);
    }
  }
}

// The same file may be listed several times under different conditions; one entry that holds is
// enough.
bool CScene::IsSceneMusic(std::u16string_view soundFile) const {
  const auto named = [soundFile](const ConditionalEntry& entry) { return EqualsNoCase(entry.text, soundFile); };
  return FirstThatHolds(music_, named) != nullptr;
}

std::u16string_view CScene::GameModeWord() const {
  const std::u16string_view name = gameModeName_;
  // Without a space find gives npos and the whole name is returned; "puzzle hard" gives "puzzle".
  // The view points into gameModeName_ and is valid only while that string is unchanged.
  return name.substr(0, name.find(u' '));
}

void CScene::CreatePuzzle() {
  if (gPuzzle == nullptr) {
    CreateGameMode(GameModeWord(), GameModeCaller::kScene);
  }
}

void CScene::OnLostDevice() {
  for (const auto& object : objects_->Objects()) {
    object->OnLostDevice();
  }
}

void CScene::OnResetDevice() {
  for (const auto& object : objects_->Objects()) {
    object->OnResetDevice();
  }
}

void CScene::AddEvent(std::u16string_view condition, std::u16string_view commands) {
  AppendEntry(events_, condition, commands, kCommandStringUnits);
}

void CScene::AddMusic(std::u16string_view condition, std::u16string_view soundFile) {
  AppendEntry(music_, condition, soundFile, kMusicFileUnits);
}

void CScene::UpdateBanner(float dt) {
  if (bannerState_ == kBannerIdle) {
    return;
  }
  // Looked up by name on each call, so no pointer to the banner is kept between frames. Without
  // such an object the state stays as it is.
  CSceneObject* banner = FindObject(u"levelcomplete", 1, 0);
  if (banner == nullptr) {
    return;
  }
  if (bannerState_ == kBannerWaiting) {
    // The fade-in must end first, since it and the fade-out below would both set the alpha. The
    // banner starts to move on the next call.
    if (banner->GetFadeDirection() == FadeDirection::kNone) {
      bannerState_ = kBannerRising;
      bannerAlpha_ = CSceneObject::kOpaque;
    }
    return;
  }
  banner->position.y -= kBannerRiseSpeed * dt;
  // The alpha is kept as a float because a frame's loss is rarely whole: a dt of 0.016 takes off
  // 3.2, and the object's 16-bit alpha would drop the fraction each time.
  bannerAlpha_ -= kBannerFadeSpeed * dt;
  banner->alpha = TruncateTo<std::int16_t>(bannerAlpha_);
  // The last step can take the alpha below 0, as from 2 to -1.2, so the banner is hidden in the
  // same call, before it can be drawn with that value.
  if (bannerAlpha_ <= 0.0f) {
    banner->Hide();
    bannerState_ = kBannerIdle;
  }
}
