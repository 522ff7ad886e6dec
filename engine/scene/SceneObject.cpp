/*
 * Implements the state that scene objects share, from their stored record to visibility, fading,
 * hit tests and draw order. ReadRecord and WriteRecord go through the same field walk, so one list
 * of fields defines both directions; reading then loads the name and walks the sub-records. An
 * object is visible when two flags are both set: one that SetVisible controls, and one that Show
 * and Hide turn, driven by the visibility condition or a fade. Events, descriptions and cursors
 * are conditional lists in which the first entry that holds wins over the default.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/modes/Puzzle.h"
#include "engine/modes/TownGame.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Tags.h"
#include "engine/script/Condition.h"
#include "engine/script/EventManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/InterfaceManager.h"

namespace {

// Scale y and z hold this until the record has been read; those still holding
// it then take scale x, so a record that ends after scale x scales evenly.
constexpr float kUnreadScale = -1.0f;

// A lot's bottom edge, from its centre.
constexpr float kLotBottomOffset = 50.0f;

}  // namespace

CSceneObject::~CSceneObject() {
  // The event engine must never keep an object that is gone as its "this",
  // nor the interface as the object under the mouse.
  if (gEventManager != nullptr) {
    gEventManager->ForgetOwner(this);
  }
  if (gInterfaceManager != nullptr && gInterfaceManager->HoverObject() == this) {
    gInterfaceManager->ClearHoverObject();
  }
}

// The base has no picture to load: it stores the name, cut to the size the record allows, and
// answers false, which ReadRecord passes on.
bool CSceneObject::Load(std::u16string_view newName) {
  name = CutToCapacity(newName, kObjectNameUnits);
  return false;
}

void CSceneObject::RenderAt(float x, float y, float z, std::uint16_t newAlpha) {
  const platform::Vector3 oldPosition = position;
  const std::int16_t oldAlpha = alpha;
  const bool oldEnabled = enabled_;
  const bool oldShown = shown_;
  position = {x, y, z};
  if (newAlpha != kKeepAlpha) {
    alpha = static_cast<std::int16_t>(newAlpha);
  }
  // Both flags are set directly because Show would also start a looping sound.
  enabled_ = true;
  shown_ = true;
  Render();
  position = oldPosition;
  alpha = oldAlpha;
  enabled_ = oldEnabled;
  shown_ = oldShown;
}

// Whole steps are taken off the clock and the remainder carries over, so the fade's length does
// not hang on the frame rate: from an empty clock, a dt of 0.06 takes two steps and keeps 0.01 s.
// At the default step of 8, a fade out runs 255, 247 and so on down to 7, then 0, which is 32
// steps or 0.8 s.
void CSceneObject::Update(float dt) {
  if (fadeDirection_ == FadeDirection::kNone) {
    return;
  }
  fadeClock_ += dt;
  if (fadeStep_ == 0) {
    // Steps of nothing never end the fade; only the clock's remainder is kept.
    if (fadeClock_ >= kFadeStepSeconds) {
      fadeClock_ = std::fmod(fadeClock_, kFadeStepSeconds);
    }
    return;
  }
  // Every step moves the alpha toward its end, so even one huge dt ends here.
  while (fadeClock_ >= kFadeStepSeconds) {
    fadeClock_ -= kFadeStepSeconds;
    if (fadeDirection_ == FadeDirection::kOut) {
      // Computed as an int, so a step larger than the alpha gives a negative number and ends the
      // fade instead of wrapping.
      const int next = alpha - fadeStep_;
      if (next <= 0) {
        alpha = 0;
        Hide();
        // The direction is cleared before the report; otherwise a new fade started by the target
        // in EventDone would be switched off again. The return then keeps the rest of this clock
        // away from that new fade.
        fadeDirection_ = FadeDirection::kNone;
        ReportFadeDone();
        return;
      }
      alpha = static_cast<std::int16_t>(next);
    } else {
      const int next = alpha + fadeStep_;
      if (next >= kOpaque) {
        alpha = kOpaque;
        fadeDirection_ = FadeDirection::kNone;
        ReportFadeDone();
        return;
      }
      alpha = static_cast<std::int16_t>(next);
    }
  }
}

void CSceneObject::ReportFadeDone() {
  if (completionTarget_ != nullptr) {
    completionTarget_->EventDone(u"fade");
  }
}

// With kNone the alpha becomes 255 and the object is shown, but Update has nothing to advance and
// the target is not told. The target given replaces the earlier one, even when it is null. The
// enabled flag is left alone, so a disabled object stays invisible to IsVisible.
void CSceneObject::StartFade(FadeDirection direction, ICompletionTarget* target) {
  fadeDirection_ = direction;
  alpha = direction == FadeDirection::kIn ? 0 : kOpaque;
  fadeClock_ = 0.0f;
  completionTarget_ = target;
  Show();
}

bool CSceneObject::HitTest(std::int16_t, std::int16_t, bool, bool) { return false; }

bool CSceneObject::HasHitArea() const { return !platform::IsEmpty(hitRect) || hasRegion_; }

bool CSceneObject::Contains(std::int16_t x, std::int16_t y, bool visibleOnly) {
  if (!HasHitArea()) {
    return false;
  }
  // A path is refused even when it has a hit rectangle.
  if ((visibleOnly && !IsVisible()) || typeTag_ == kPathTag) {
    return false;
  }
  // The polygon takes precedence over the rectangle, which is used only when there is no region or
  // it has no points.
  if (hasRegion_ && !points_.empty()) {
    return platform::PolygonContains(points_, x, y);
  }
  return platform::Contains(hitRect, x, y);
}

void CSceneObject::BeginDrag(std::int16_t x, std::int16_t y) { dragAnchor = {static_cast<float>(x), static_cast<float>(y)}; }

// The anchor follows the mouse, so each call adds only the newest movement: begun at x 100, a drag
// to 110 moves the object by 10 and a further one to 115 by 5.
void CSceneObject::Drag(std::int16_t x, std::int16_t y) {
  if (locked) {
    return;
  }
  position.x += x - dragAnchor.x;
  position.y += y - dragAnchor.y;
  dragAnchor = {static_cast<float>(x), static_cast<float>(y)};
}

void CSceneObject::EndDrag(std::int16_t, std::int16_t) {}

// Alpha, fade state and the enabled and shown flags are not copied either.
void CSceneObject::CopyFrom(const CSceneObject& other) {
  name = other.name;
  defaultDescription = other.defaultDescription;
  alphaFlag = other.alphaFlag;
  keptSetting1 = other.keptSetting1;
  keptSetting2 = other.keptSetting2;
  keptSetting4 = other.keptSetting4;
  keptSetting5 = other.keptSetting5;
  position = other.position;
  sortDepth = other.sortDepth;
  rotation = other.rotation;
  material = other.material;
  hitRect = other.hitRect;
  defaultEvent = other.defaultEvent;
  scale = other.scale;
  visibilityCondition = other.visibilityCondition;
  defaultCursor = other.defaultCursor;
  sound = other.sound;
  soundLoops = other.soundLoops;
  soundFrame = other.soundFrame;
  // The lists are appended to, not replaced: entries already here stay in front and so win over
  // the copied ones. The polygon's points are added in the same way.
  descriptions_.insert(descriptions_.end(), other.descriptions_.begin(), other.descriptions_.end());
  events_.insert(events_.end(), other.events_.begin(), other.events_.end());
  cursors_.insert(cursors_.end(), other.cursors_.begin(), other.cursors_.end());
  if (other.hasRegion_) {
    for (const RegionPoint& point : other.points_) {
      AppendRegionPoint(points_, point);
    }
    BuildRegion();
  }
  // Load comes last and is virtual, so an image class loads its picture with the base settings
  // already in place. A derived CopyFrom sets its own fields after this.
  Load(name);
}

// The order of these calls is the layout of the record, for reading and writing alike; moving a
// field or changing a class's group flags makes stored records read wrongly.
void CSceneObject::VisitBaseRecord(RecordVisitor& fields) {
  fields.Text("name", name, kObjectNameUnits);
  fields.Text("description", defaultDescription, kDescriptionUnits);
  fields.Flag("alphaFlag", alphaFlag);
  fields.Field("keptSetting1", keptSetting1);
  if ((classFlags_ & kPositionGroup) != 0) {
    fields.Field("x", position.x);
    fields.Field("y", position.y);
    fields.Field("z", position.z);
  }
  if ((classFlags_ & kRotationGroup) != 0) {
    fields.Field("yaw", rotation.yaw);
    fields.Field("pitch", rotation.pitch);
    fields.Field("roll", rotation.roll);
  }
  if ((classFlags_ & kMaterialGroup) != 0) {
    fields.Field("diffuseR", material.diffuse.r);
    fields.Field("diffuseG", material.diffuse.g);
    fields.Field("diffuseB", material.diffuse.b);
    fields.Field("ambientR", material.ambient.r);
    fields.Field("ambientG", material.ambient.g);
    fields.Field("ambientB", material.ambient.b);
    fields.Field("specularR", material.specular.r);
    fields.Field("specularG", material.specular.g);
    fields.Field("specularB", material.specular.b);
    fields.Field("emissiveR", material.emissive.r);
    fields.Field("emissiveG", material.emissive.g);
    fields.Field("emissiveB", material.emissive.b);
    fields.Field("power", material.power);
  }
  fields.Field("keptSetting2", keptSetting2);
  fields.Field("hitLeft", hitRect.left);
  fields.Field("hitTop", hitRect.top);
  fields.Field("hitRight", hitRect.right);
  fields.Field("hitBottom", hitRect.bottom);
  if ((classFlags_ & kEventGroup) != 0) {
    fields.Text("event", defaultEvent, kObjectEventUnits);
    fields.List("descriptions", descriptions_, kObjectEventUnits);
    fields.List("events", events_, kObjectEventUnits);
  }
  // Done only for reading, since a writer would store the marker in place of the real scale.
  if (fields.WillRead()) {
    scale.y = kUnreadScale;
    scale.z = kUnreadScale;
  }
  fields.Field("scaleX", scale.x);
  fields.Field("keptSetting4", keptSetting4);
  fields.Text("visibility", visibilityCondition, kConditionUnits);
  fields.Field("scaleY", scale.y);
  fields.Field("scaleZ", scale.z);
  fields.Field("keptSetting3", keptSetting3);
  fields.Flag("locked", locked);
  fields.Field("keptSetting5", keptSetting5);
  fields.Text("sound", sound, kSoundNameUnits);
  fields.Flag("soundLoops", soundLoops);
  fields.Field("soundFrame", soundFrame);
  fields.Field("sortDepth", sortDepth);
  fields.Field("cursor", defaultCursor);
  fields.List("cursors", cursors_, kObjectEventUnits);
  fields.Polygon("polygon", points_);
  fields.Flag("priority", priority);
}

// The type tag stands before the count because the scene reads it first; ReadRecord starts at the
// count.
void CSceneObject::WriteRecord(RecordWriter& out, const RecordCuts& cuts) {
  out.WriteUInt32(typeTag_);
  RecordFieldWriter writer(out, cuts);
  writer.WriteCounted([this](RecordVisitor& fields) { VisitBaseRecord(fields); }, cuts.fields);
  VisitSubRecords(writer);
}

// A count of 0 skips the base record and leaves its fields as they were, but Load and the
// sub-records still follow. For a record that ends after a scale x of 0.5, y and z become 0.5 too.
bool CSceneObject::ReadRecord(ArchiveFile& file) {
  std::uint16_t count = 0;
  file.ReadValue(count);
  if (count != 0) {
    // Set ahead of the read, so it is the default for records that end before the locked field; a
    // stored value replaces it.
    if (typeTag_ == k2DObjectTag || typeTag_ == kAnimationTag || typeTag_ == kItemTag) {
      locked = true;
    }
    RecordReader reader(file, count);
    VisitBaseRecord(reader);
    if (!points_.empty()) {
      BuildRegion();
    }
    if (scale.y == kUnreadScale) {
      scale.y = scale.x;
    }
    if (scale.z == kUnreadScale) {
      scale.z = scale.x;
    }
  }
  // The sub-records are read even when Load fails, so that the file position moves past this
  // object's data.
  const bool loaded = Load(name);
  RecordReader subRecords(file, 0);
  VisitSubRecords(subRecords);
  return loaded;
}

void CSceneObject::SetVisible(bool on) {
  enabled_ = on;
  UpdateVisibility();
}

// Disabling leaves the shown flag as it is. The sound is stopped here whether it loops or not,
// while Hide stops only a looping one.
void CSceneObject::UpdateVisibility() {
  if (enabled_) {
    if (EvaluateCondition(visibilityCondition)) {
      Show();
    } else {
      Hide();
    }
  } else if (gSoundManager != nullptr && !sound.empty()) {
    gSoundManager->Stop(sound);
  }
}

bool CSceneObject::IsVisible() const { return enabled_ && shown_; }

void CSceneObject::Hide() {
  shown_ = false;
  if (gSoundManager != nullptr && soundLoops && !sound.empty()) {
    gSoundManager->Stop(sound);
  }
}

void CSceneObject::Show() {
  shown_ = true;
  // A looping sound plays for as long as the object is shown, and only once.
  if (gSoundManager != nullptr && soundLoops && !sound.empty() && !gSoundManager->IsPlaying(sound)) {
    gSoundManager->Play(sound, soundLoops, nullptr);
  }
}

void CSceneObject::AddEvent(std::u16string_view condition, std::u16string_view text) {
  AppendEntry(events_, condition, text, kObjectEventUnits);
}

void CSceneObject::AddDescription(std::u16string_view condition, std::u16string_view text) {
  AppendEntry(descriptions_, condition, text, kObjectEventUnits);
}

void CSceneObject::AddCursor(std::u16string_view condition, std::u16string_view text) {
  AppendEntry(cursors_, condition, text, kObjectEventUnits);
}

// Because of the "use" rule this can be true while GetEvent gives an empty text: the entry's
// condition does not hold and there is no default event.
bool CSceneObject::HasEvent() const {
  if (!defaultEvent.empty()) {
    return true;
  }
  // An entry about "use" counts even while its condition does not hold.
  return std::any_of(events_.begin(), events_.end(), [](const ConditionalEntry& entry) {
    return EvaluateCondition(entry.condition) || ContainsNoCase(entry.condition, u"use");
  });
}

// The result is true even when the text is empty, so a caller must look at the text itself.
bool CSceneObject::GetEvent(std::u16string& out) const {
  const ConditionalEntry* entry = FirstThatHolds(events_);
  out = entry != nullptr ? entry->text : defaultEvent;
  return true;
}

void CSceneObject::GetDescription(std::u16string& out) const {
  const ConditionalEntry* entry = FirstThatHolds(descriptions_);
  out = entry != nullptr ? entry->text : defaultDescription;
}

// A cursor entry keeps its number as text, which is converted here.
std::int16_t CSceneObject::GetCursor() const {
  const ConditionalEntry* entry = FirstThatHolds(cursors_);
  return entry != nullptr ? static_cast<std::int16_t>(WideToInt(entry->text))
                          : static_cast<std::int16_t>(defaultCursor);
}

void CSceneObject::ClearEventsAndDescriptions() {
  events_.clear();
  descriptions_.clear();
}

void CSceneObject::ClearCursors() { cursors_.clear(); }

void CSceneObject::AddRegionPoint(std::int16_t x, std::int16_t y) {
  AppendRegionPoint(points_, {x, y});
}

// Adding points does not make a region; this must be called afterwards, or Contains goes on using
// the rectangle.
void CSceneObject::BuildRegion() { hasRegion_ = typeTag_ != kPathTag; }

// A sortDepth of 0 counts as not set. Within the band, a lot at y 300 gets 350 and an image at y
// 200 with height 120 gets 320, so the lot is drawn later, over the image. Other types, items
// among them, keep their z.
float CSceneObject::GetSortDepth() const {
  if (sortDepth != 0.0f) {
    return sortDepth;
  }
  // In the town, lots, images and animations between the back and the front
  // band stand in the order of their bottom edges; a lot's position is its centre.
  const ITownGame* town = CurrentTownGame();
  if (town != nullptr && town->InDepthBand(position.z)) {
    if (typeTag_ == kLotTag) {
      return position.y + kLotBottomOffset;
    }
    if (typeTag_ == k2DObjectTag || typeTag_ == kAnimationTag) {
      return position.y + static_cast<float>(height);
    }
  }
  return position.z;
}
