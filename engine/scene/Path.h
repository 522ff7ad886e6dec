#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "platform/Math.h"

class CodeRequests;

// The two views every vehicle has: heading down and to the left, and heading
// up and to the left. Rightward travel draws the same view mirrored.
enum class VehicleView { kBottomLeft, kTopLeft };

// A polyline drawn over a district's streets that drives one vehicle at a time
// from one end to the other: a bus, car, pickup, truck, scooter or bike,
// facing its way, cross-faded between views at corners and sorted by its place
// on the screen among the scene's objects. The path knows nothing of the town:
// the town's traffic starts vehicles on it and stops them at corners through
// its public members.
//
// The polygon of the base record holds the points. Reading the 'PA7H' record
// takes them as the path's points and pushes both ends 40 pixels outward, in
// the polygon itself, so vehicles come and go beyond the drawn ends. The
// inherited position is the vehicle's centre (x, y) and its depth (z).
class CPath : public C2DObject {
 public:
  // Path types.
  static constexpr std::int16_t kRoadPath = 0;  // cars, buses, trucks, scooters
  static constexpr std::int16_t kBikePath = 1;
  static constexpr std::int16_t kWalkway = 2;  // nothing drives here

  // Vehicle kinds.
  static constexpr std::int32_t kNoVehicle = -1;
  static constexpr std::int32_t kBus = 0;
  static constexpr std::int32_t kCar1 = 1;
  static constexpr std::int32_t kCar2 = 2;
  static constexpr std::int32_t kOldCar1 = 3;
  static constexpr std::int32_t kOldCar2 = 4;
  static constexpr std::int32_t kPickup = 5;
  static constexpr std::int32_t kRecyclingTruck = 6;
  static constexpr std::int32_t kSmartCar1 = 7;
  static constexpr std::int32_t kSmartCar2 = 8;
  static constexpr std::int32_t kSuv1 = 9;
  static constexpr std::int32_t kSuv2 = 10;
  static constexpr std::int32_t kSuv3 = 11;
  static constexpr std::int32_t kScooter1 = 12;
  static constexpr std::int32_t kScooter2 = 13;
  static constexpr std::int32_t kScooter3 = 14;
  static constexpr std::int32_t kBike = 15;
  static constexpr std::int32_t kKindCount = 16;
  static constexpr int kBikeVariants = 3;

  // Pixels by which each end is pushed outward when the record is read.
  static constexpr int kEndPush = 40;
  // The squared pixel distances at which the traffic looks at a corner, before a kind's extra.
  static constexpr float kNearDistance = 3500.0f;
  static constexpr float kFarDistance = 5000.0f;
  // The corner cross-fade's clock runs this much faster than real time up to its length: half a second.
  static constexpr float kFadeClockSpeed = 4.0f;
  static constexpr float kFadeLength = 2.0f;
  static constexpr float kBikeFramesPerSecond = 8.0f;

  CPath();
  ~CPath() override;

  // A path has no picture of its own.
  bool LoadImage(std::u16string_view) override { return false; }
  // Advances the vehicle, unless the pause veil shows.
  void Update(float dt) override;
  // Draws the vehicle while one drives.
  void Render() override;
  // The image's settings and the three record values.
  void CopyFrom(const CSceneObject& other) override;
  // 'SPRT', then 'PA7H', whose reading takes the points and pushes the ends.
  void VisitSubRecords(RecordVisitor& visitor) override;
  // The image part, then each of the four vehicle images.
  void OnLostDevice() override;
  void OnResetDevice() override;

  // The vehicle state as before any vehicle: idle, no kind, nothing stopped.
  void Reset();
  // Starts a vehicle of the kind (0..15), its pictures loaded anew; a bike
  // draws its variant, then every vehicle its direction, from the game's
  // random generator. Nothing happens while a vehicle drives, for a kind
  // outside the table, or on a path of fewer than two points.
  void StartVehicle(std::int32_t kind);
  // The view for the direction: bottom-left moving down, top-left otherwise,
  // mirrored moving right.
  void PickSprite();
  // The squared distances of the current segment's heading and the vehicle's kind.
  void UpdateStopDistances();

  // The points the path drives (none without a 'PA7H' record).
  size_t PointCount() const;
  RegionPoint PathPoint(size_t index) const;

  std::int32_t Kind() const { return kind_; }
  float Speed() const { return speed_; }
  std::int32_t CurrentIndex() const { return current_; }
  std::int32_t NextIndex() const { return next_; }
  std::int32_t Step() const { return step_; }
  std::int32_t EndIndex() const { return end_; }
  float SegmentTime() const { return segmentTime_; }
  float SegmentDuration() const { return segmentDuration_; }
  // -1 or 1 for each axis of the current segment's heading, and of the one before.
  platform::Vector2 Direction() const { return direction_; }
  platform::Vector2 PreviousDirection() const { return previousDirection_; }
  bool IsCrossFading() const { return crossFading_; }
  // The incoming view's alpha, 0..255, while cross-fading.
  float FadeAlpha() const { return fade_; }
  // The view drawn now (its name is its file), and the view a cross-fade lets go; null while none is chosen.
  const C2DObject* CurrentImage() const { return currentImage_; }
  const C2DObject* PreviousImage() const { return previousImage_; }
  float XOffset() const { return xOffset_; }
  platform::Vector2 ViewScale() const { return viewScale_; }

  // The file of a vehicle kind's view (0..15); a bike's is the first frame of its variant (1..3).
  static std::u16string VehicleImagePath(std::int32_t kind, VehicleView view, int bikeVariant);
  // What it asks for of its own accord (engine/resources/CodeRequests.h):
  // every vehicle picture, as vehicles start at random (VehicleImageFiles).
  static void AddCodeRequests(CodeRequests& requests);

  // The record.
  std::int16_t pathType = kRoadPath;
  // Stored, written and copied; nothing reads them.
  std::int16_t topDepth = 0;
  std::int16_t bottomDepth = 1000;

  // What the traffic reads and writes: whether a vehicle drives; the point at
  // which its segment ends; whether the traffic holds it and for how long; that
  // the traffic has not yet looked at the corner ahead; and the squared
  // distances within which it looks at the corner and within which another
  // vehicle blocks it. The vehicle's centre is position.x and position.y.
  bool active = false;
  platform::Vector2 segmentEnd;
  bool stopped = false;
  float stoppedTime = 0.0f;
  bool checkPending = false;
  float nearDistance = 0.0f;
  float farDistance = 0.0f;

 private:
  // The record's points become the path's, their ends pushed outward.
  void TakePoints();
  // The segment from the current point to the next: its heading, duration and stop distances.
  void BeginSegment();
  void LoadViews(std::int32_t kind);
  // The vehicle passes the next point: on to the next segment, or done at the end.
  void Turn();
  void UpdateDepth();
  void DrawView(C2DObject& image, platform::Vector2 at, float xOffset, platform::Vector2 mirror,
                std::uint16_t viewAlpha);
  C2DObject& View(VehicleView view);
  bool IsBike() const { return kind_ == kBike; }

  std::unique_ptr<C2DAnimation> bikeBottomLeft_;
  std::unique_ptr<C2DAnimation> bikeTopLeft_;
  std::unique_ptr<C2DObject> bottomLeft_;
  std::unique_ptr<C2DObject> topLeft_;
  // How many of the polygon's points are the path's: all of them once 'PA7H' is read, else none.
  size_t pointCount_ = 0;

  std::int32_t kind_ = kNoVehicle;
  float speed_ = 0.0f;
  std::int32_t current_ = 0;
  std::int32_t next_ = 0;
  std::int32_t step_ = 1;
  std::int32_t end_ = 0;
  float segmentTime_ = 0.0f;
  float segmentDuration_ = 0.0f;
  platform::Vector2 direction_;
  platform::Vector2 previousDirection_;
  C2DObject* currentImage_ = nullptr;
  C2DObject* previousImage_ = nullptr;
  float xOffset_ = 0.0f;
  platform::Vector2 viewScale_{1.0f, 1.0f};
  float previousXOffset_ = 0.0f;
  platform::Vector2 previousScale_{1.0f, 1.0f};
  platform::Vector2 previousPosition_;
  bool crossFading_ = false;
  float fadeTime_ = 0.0f;
  float fade_ = 0.0f;
};

// Every picture that a vehicle may ask for, as vehicles start at random: both
// views of kinds 0..14 and the first frames of both views of the bikes.
std::vector<std::u16string> VehicleImageFiles();
