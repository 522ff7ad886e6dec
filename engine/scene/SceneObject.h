#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/RecordIo.h"
#include "engine/scene/RecordFields.h"
#include "platform/Math.h"
#include "platform/Rect.h"

class ICompletionTarget;

// Text sizes of the base record, terminators included.
inline constexpr size_t kObjectNameUnits = 256;
inline constexpr size_t kDescriptionUnits = 256;
inline constexpr size_t kObjectEventUnits = 512;
inline constexpr size_t kSoundNameUnits = 256;

struct ColourValue {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

// The colours of a material; the diffuse red, green and blue tint images.
struct Material {
  ColourValue diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  ColourValue ambient{1.0f, 1.0f, 1.0f, 1.0f};
  ColourValue specular{0.0f, 0.0f, 0.0f, 1.0f};
  ColourValue emissive{0.0f, 0.0f, 0.0f, 1.0f};
  float power = 5.0f;
};

// Radians.
struct Rotation {
  float yaw = 0.0f;
  float pitch = 0.0f;
  float roll = 0.0f;
};

enum class FadeDirection : std::uint16_t { kNone = 0, kOut = 1, kIn = 2 };

// The root of everything that lives in a scene: images, animations, hot spots,
// items, paths, particle systems and lots. It holds what they all share: name,
// placement, visibility, the conditional events, descriptions and cursors, the
// object's sound, a timed alpha fade, the hit region and the base record.
//
// The plain settings are public members: the scene, the scripts and the game
// modes place, tint and scale objects directly. State with rules of its own
// (visibility, lists, region, fade) goes through the operations.
class CSceneObject {
 public:
  // Class flags: the optional groups of the base record that a class has.
  static constexpr std::uint32_t kPositionGroup = 1;
  static constexpr std::uint32_t kRotationGroup = 2;
  static constexpr std::uint32_t kMaterialGroup = 4;
  static constexpr std::uint32_t kEventGroup = 8;

  static constexpr std::int16_t kOpaque = 255;
  static constexpr std::uint16_t kDefaultFadeStep = 8;
  // One fade step is taken for each of these that passes.
  static constexpr float kFadeStepSeconds = 0.025f;
  // RenderAt keeps the object's own alpha when given this.
  static constexpr std::uint16_t kKeepAlpha = 0xFFFF;

  CSceneObject() = default;
  virtual ~CSceneObject();
  CSceneObject(const CSceneObject&) = delete;
  CSceneObject& operator=(const CSceneObject&) = delete;

  // Stores the name; image classes load their picture here.
  virtual bool Load(std::u16string_view name);
  // Draws the object once at another place, shown and enabled, then puts it back.
  virtual void RenderAt(float x, float y, float z, std::uint16_t alpha);
  virtual void Render() {}
  // The scene calls these on all drawn objects before and after all their Render calls.
  virtual void PreRender() {}
  virtual void PostRender() {}
  // Advances the fade.
  virtual void Update(float dt);
  virtual void OnClick() {}
  // Image classes test their pixels; the base has none.
  virtual bool HitTest(std::int16_t x, std::int16_t y, bool pixelExact, bool visibleOnly);
  // The hit region or rectangle in screen pixels.
  virtual bool Contains(std::int16_t x, std::int16_t y, bool visibleOnly);
  virtual void BeginDrag(std::int16_t x, std::int16_t y);
  // Moves an unlocked object by the mouse's movement since the last point.
  virtual void Drag(std::int16_t x, std::int16_t y);
  virtual void EndDrag(std::int16_t x, std::int16_t y);
  // Takes the other object's settings (not its type, flags, lock or priority), then loads.
  virtual void CopyFrom(const CSceneObject& other);
  // The type tag, the base record and the class's sub-records.
  virtual void WriteRecord(RecordWriter& out, const RecordCuts& cuts = {});
  // Reads from the base record's count on (the scene has read the type tag),
  // loads the name read, then reads the class's sub-records. Returns what Load returned.
  virtual bool ReadRecord(ArchiveFile& file);
  virtual void SetVisible(bool on);
  // Shows or hides an enabled object by its visibility condition.
  virtual void UpdateVisibility();
  virtual bool IsVisible() const;
  virtual void Hide();
  virtual void Show();
  virtual void OnLostDevice() {}
  virtual void OnResetDevice() {}
  // The picture that the green stages swap on an object whose own name is not
  // a picture's (a lot answers with its structure's); none by default.
  virtual CSceneObject* StructurePicture() { return nullptr; }

  // The class's sub-records behind the base record, in file order; the reader,
  // the writer and the scene tool all walk them here.
  virtual void VisitSubRecords(RecordVisitor&) {}
  // The base record's fields, as the class flags select them.
  void VisitBaseRecord(RecordVisitor& fields);

  void AddEvent(std::u16string_view condition, std::u16string_view text);
  void AddDescription(std::u16string_view condition, std::u16string_view text);
  void AddCursor(std::u16string_view condition, std::u16string_view text);
  // Whether a click has something to run: the interface shows the object's cursor only then.
  bool HasEvent() const;
  // The first event whose condition holds, else the default event.
  bool GetEvent(std::u16string& out) const;
  void GetDescription(std::u16string& out) const;
  std::int16_t GetCursor() const;
  void ClearEventsAndDescriptions();
  void ClearCursors();

  // Appends a hit polygon point (the polygon keeps at most kMaxRegionPoints).
  void AddRegionPoint(std::int16_t x, std::int16_t y);
  // Makes the hit region from the points; paths keep their points but have no region.
  void BuildRegion();

  // The key by which the scene draws (ascending) and picks (descending).
  float GetSortDepth() const;

  // Starts a fade from transparent (in) or opaque (out) and shows the object;
  // the target, when given, is told "fade" when it ends.
  void StartFade(FadeDirection direction, ICompletionTarget* target);
  FadeDirection GetFadeDirection() const { return fadeDirection_; }
  void SetFadeStep(std::uint16_t step) { fadeStep_ = step; }
  // Who is told when the object's fade (or an animation's play) ends.
  ICompletionTarget* CompletionTarget() const { return completionTarget_; }
  void SetCompletionTarget(ICompletionTarget* target) { completionTarget_ = target; }

  std::uint32_t TypeTag() const { return typeTag_; }
  std::uint32_t ClassFlags() const { return classFlags_; }
  bool IsShown() const { return shown_; }
  bool HasRegion() const { return hasRegion_; }
  // A non-empty hit rectangle or a region.
  bool HasHitArea() const;
  const std::vector<RegionPoint>& Points() const { return points_; }
  const ConditionalList& Events() const { return events_; }
  const ConditionalList& Cursors() const { return cursors_; }

  Rotation rotation;
  // x and y in logical pixels (an image's top-left corner, a lot's centre), z a depth.
  platform::Vector3 position;
  platform::Vector2 dragAnchor;
  platform::Vector3 rotationCentre;
  Material material;
  // When not 0, the depth key itself.
  float sortDepth = 0.0f;
  std::u16string name;
  // The name before the scenery stages last swapped the image; not in the record.
  std::u16string previousImageName;
  std::u16string defaultDescription;
  std::u16string defaultEvent;
  // Empty: always shown while enabled.
  std::u16string visibilityCondition;
  // The image's size in pixels, set by the image classes.
  std::int16_t width = 0;
  std::int16_t height = 0;
  // Particle systems blend by alpha rather than adding.
  bool alphaFlag = false;
  // Kept settings: stored in the record and copied, with no behaviour.
  std::uint32_t keptSetting1 = 1;
  std::uint32_t keptSetting2 = 0;
  std::uint32_t keptSetting3 = 1;
  float keptSetting4 = 2000.0f;
  std::uint32_t keptSetting5 = 0;
  std::uint16_t defaultCursor = 0;
  // Used for hits when there is no region; empty by default.
  platform::Rect hitRect;
  platform::Vector3 scale{1.0f, 1.0f, 1.0f};
  // A locked object is not moved by Drag.
  bool locked = false;
  // Tested before all others when the scene picks.
  bool priority = false;
  std::u16string sound;
  // A looping sound plays for as long as the object is shown.
  bool soundLoops = false;
  // The animation frame at which an animation plays its sound.
  std::uint16_t soundFrame = 0;
  // Opacity 0..255.
  std::int16_t alpha = kOpaque;

 protected:
  CSceneObject(std::uint32_t typeTag, std::uint32_t classFlags) : typeTag_(typeTag), classFlags_(classFlags) {}

  // The polygon's points themselves: a path moves its ends in place.
  std::vector<RegionPoint>& MutablePoints() { return points_; }

 private:
  void ReportFadeDone();

  ConditionalList descriptions_;
  ConditionalList events_;
  ConditionalList cursors_;
  std::uint32_t typeTag_ = 0;
  std::uint32_t classFlags_ = 0;
  bool enabled_ = false;
  bool shown_ = true;
  ICompletionTarget* completionTarget_ = nullptr;
  std::vector<RegionPoint> points_;
  // Set by BuildRegion: the points then make the hit region.
  bool hasRegion_ = false;
  FadeDirection fadeDirection_ = FadeDirection::kNone;
  float fadeClock_ = 0.0f;
  std::uint16_t fadeStep_ = kDefaultFadeStep;
};

// The object as a T, or null when it is none (or there is none). A hot spot or an
// animation is one exactly when it has that class's type tag, so no tag test is needed.
template <typename T>
T* ObjectAs(CSceneObject* object) {
  return dynamic_cast<T*>(object);
}
