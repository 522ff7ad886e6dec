/*
 * Sets up a path's points and starts vehicles on them. Reading the record takes the base polygon
 * as the route and pushes its ends outward. StartVehicle then clears the old state, loads the
 * kind's two views, picks an end to start from and prepares the first segment. BeginSegment turns
 * the current and next points into a heading, a duration, stop distances and a view, so the kind,
 * speed, indices and images must be set before it runs. The path owns four images, and
 * currentImage_ and previousImage_ merely point into them.
 */
#include "engine/scene/Path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/DebugLog.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Tags.h"
#include "engine/script/Random.h"

namespace {

// One row per kind, found by using the kind's number as the index, so the rows must stay in the
// order of the kind constants.
struct VehicleKindRow {
  std::u16string_view prefix;
  float speed;  // pixels a second
  // Added to both stop distances when the heading's dx and dy have equal signs, and when opposite ones.
  float equalSignsExtra;
  float oppositeSignsExtra;
};

// By kind. Bikes have no prefix: their files are numbered by variant.
constexpr std::array<VehicleKindRow, CPath::kKindCount> kVehicleKinds{{
    {u"bus_", 35.0f, 1000.0f, 0.0f},
    {u"car1_", 60.0f, 0.0f, 0.0f},
    {u"car2_", 60.0f, 0.0f, 0.0f},
    {u"oldcar1_", 55.0f, 200.0f, 0.0f},
    {u"oldcar2_", 55.0f, 0.0f, 0.0f},
    {u"pickup1_", 50.0f, 200.0f, 0.0f},
    {u"rectruck_", 30.0f, 0.0f, 200.0f},
    {u"smartcar1_", 70.0f, 0.0f, 0.0f},
    {u"smartcar2_", 70.0f, 100.0f, 0.0f},
    {u"suv1_", 45.0f, 200.0f, 0.0f},
    {u"suv2_", 45.0f, 0.0f, 0.0f},
    {u"suv3_", 45.0f, 200.0f, 0.0f},
    {u"scooter1_", 30.0f, 0.0f, 0.0f},
    {u"scooter2_", 30.0f, 0.0f, 0.0f},
    {u"scooter3_", 30.0f, 0.0f, 0.0f},
    {u"", 20.0f, 0.0f, 0.0f},
}};

// The scene tool's names of the path types, by their numbers.
constexpr std::string_view kPathTypeNames[] = {"road", "bike", "walkway"};

// Relies on the scooter kinds having consecutive numbers.
bool IsScooter(std::int32_t kind) { return kind >= CPath::kScooter1 && kind <= CPath::kScooter3; }

// The way from one point to another; a double holds any difference of two points exactly.
struct Offset {
  double dx = 0.0;
  double dy = 0.0;
};

Offset Between(const RegionPoint& from, const RegionPoint& to) {
  return {static_cast<double>(to.x) - static_cast<double>(from.x),
          static_cast<double>(to.y) - static_cast<double>(from.y)};
}

// Zero counts as positive, so a segment straight down has the heading (1, 1) and is drawn as
// moving right.
float Sign(double value) { return value < 0.0 ? -1.0f : 1.0f; }

// Moves the end point 40 pixels away from its neighbour, kept inside what a point can hold.
void PushEnd(RegionPoint& end, const RegionPoint& neighbour) {
  const Offset way = Between(end, neighbour);
  const double push = CPath::kEndPush;
  // Two equal points come here as well and move the end up by 40, which keeps a zero length out of
  // the division below.
  if (way.dx == 0.0) {
    end.y = TruncateTo<int>(end.y + (way.dy < 0.0 ? push : -push));
  } else if (way.dy == 0.0) {
    end.x = TruncateTo<int>(end.x + (way.dx >= 0.0 ? -push : push));
  } else {
    // For an end at (100, 100) and a neighbour at (400, 500) the length is 500 and the push is 24
    // and 32, so the end moves to (76, 68).
    const double length = std::hypot(way.dx, way.dy);
    end.x = TruncateTo<int>(end.x - std::trunc(way.dx / length * push));
    end.y = TruncateTo<int>(end.y - std::trunc(way.dy / length * push));
  }
}

platform::Vector2 AsFloats(const RegionPoint& point) {
  return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

// A still view of the file in a new image.
std::unique_ptr<C2DObject> LoadStill(std::u16string_view path) {
  auto image = std::make_unique<C2DObject>();
  image->Load(path);
  return image;
}

// A bike's pedalling frames from the first one's file, playing.
std::unique_ptr<C2DAnimation> LoadFrames(std::u16string_view path) {
  auto animation = std::make_unique<C2DAnimation>();
  animation->flags = C2DAnimation::kPlayContinuously;
  animation->framesPerSecond = CPath::kBikeFramesPerSecond;
  animation->Load(path);
  animation->Reset();
  animation->Start();
  return animation;
}

}  // namespace

// The four images exist from the start, though empty, so View and the device calls can use them
// without a null check.
CPath::CPath()
    : C2DObject(kPathTag),
      bikeBottomLeft_(std::make_unique<C2DAnimation>()),
      bikeTopLeft_(std::make_unique<C2DAnimation>()),
      bottomLeft_(std::make_unique<C2DObject>()),
      topLeft_(std::make_unique<C2DObject>()) {
  position = kUnplacedPosition;
  Reset();
}

CPath::~CPath() = default;

// Leaves the points, the record values, the position and the loaded images as they are.
void CPath::Reset() {
  active = false;
  kind_ = kNoVehicle;
  speed_ = 0.0f;
  current_ = 0;
  next_ = 0;
  step_ = 1;
  end_ = 0;
  segmentTime_ = 0.0f;
  segmentDuration_ = 0.0f;
  segmentEnd = {};
  direction_ = {};
  previousDirection_ = {};
  // These point into images that LoadViews replaces, so they must be cleared before new ones are
  // loaded.
  currentImage_ = nullptr;
  previousImage_ = nullptr;
  xOffset_ = 0.0f;
  viewScale_ = {1.0f, 1.0f};
  previousXOffset_ = 0.0f;
  previousScale_ = {1.0f, 1.0f};
  previousPosition_ = {};
  crossFading_ = false;
  fadeTime_ = 0.0f;
  fade_ = 0.0f;
  stopped = false;
  stoppedTime = 0.0f;
  checkPending = false;
  nearDistance = 0.0f;
  farDistance = 0.0f;
}

void CPath::VisitSubRecords(RecordVisitor& visitor) {
  C2DObject::VisitSubRecords(visitor);
  // The base part has to come first, as its polygon supplies the points. TakePoints runs only
  // after reading; the field writer ignores the callback, so writing does not move the ends.
  visitor.SubRecord(
      kPathRecordTag, CountRule::kZeroReadsAll,
      [this](RecordVisitor& fields) {
        fields.NamedField("pathType", pathType, FieldMeaning{kPathTypeNames});
        fields.Field("topDepth", topDepth);
        fields.Field("bottomDepth", bottomDepth);
      },
      [this] { TakePoints(); });
}

void CPath::TakePoints() {
  std::vector<RegionPoint>& points = MutablePoints();
  pointCount_ = points.size();
  // One point has no neighbour to be pushed away from, and no way to drive.
  if (pointCount_ < 2) {
    DebugLog(u"Path %s has %d points; it drives nothing", name, pointCount_);
    return;
  }
  PushEnd(points.front(), points[1]);
  PushEnd(points.back(), points[pointCount_ - 2]);
}

// The smaller of the two counts keeps an index inside the polygon even if it has shrunk since the
// record was read.
size_t CPath::PointCount() const { return std::min(pointCount_, Points().size()); }

RegionPoint CPath::PathPoint(size_t index) const { return index < PointCount() ? Points()[index] : RegionPoint{}; }

// The vehicle state and pointCount_ stay the target's own; a source that is not a path gives only
// the base part.
void CPath::CopyFrom(const CSceneObject& other) {
  C2DObject::CopyFrom(other);
  if (const auto* path = dynamic_cast<const CPath*>(&other)) {
    pathType = path->pathType;
    topDepth = path->topDepth;
    bottomDepth = path->bottomDepth;
  }
}

void CPath::OnLostDevice() {
  C2DObject::OnLostDevice();
  bikeBottomLeft_->OnLostDevice();
  bikeTopLeft_->OnLostDevice();
  bottomLeft_->OnLostDevice();
  topLeft_->OnLostDevice();
}

void CPath::OnResetDevice() {
  C2DObject::OnResetDevice();
  bikeBottomLeft_->OnResetDevice();
  bikeTopLeft_->OnResetDevice();
  bottomLeft_->OnResetDevice();
  topLeft_->OnResetDevice();
}

// Kind 0 from the bottom left gives scenes\anim\cars\bus_bl.png. The bike is handled first because
// its table prefix is empty, and a kind outside the table gives an empty path. Only bikes use
// bikeVariant.
std::u16string CPath::VehicleImagePath(std::int32_t kind, VehicleView view, int bikeVariant) {
  const bool bottomLeft = view == VehicleView::kBottomLeft;
  if (kind == kBike) {
    return FormatW(bottomLeft ? u"scenes\\anim\\bikes\\bike%d_bl_01.png" : u"scenes\\anim\\bikes\\bike%d_tl_01.png",
                   bikeVariant);
  }
  if (kind < 0 || kind >= kKindCount) {
    return {};
  }
  const std::u16string_view prefix = kVehicleKinds[static_cast<size_t>(kind)].prefix;
  if (IsScooter(kind)) {
    return FormatW(bottomLeft ? u"scenes\\anim\\scooters\\%sbl.png" : u"scenes\\anim\\scooters\\%stl.png", prefix);
  }
  return FormatW(bottomLeft ? u"scenes\\anim\\cars\\%sbl.png" : u"scenes\\anim\\cars\\%stl.png", prefix);
}

std::vector<std::u16string> VehicleImageFiles() {
  std::vector<std::u16string> files;
  for (const VehicleView view : {VehicleView::kBottomLeft, VehicleView::kTopLeft}) {
    // Stops at kBike, which is the last kind, so each view gives 15 files here and 3 more for the
    // bikes.
    for (std::int32_t kind = 0; kind < CPath::kBike; ++kind) {
      files.push_back(CPath::VehicleImagePath(kind, view, 0));
    }
    for (int variant = 1; variant <= CPath::kBikeVariants; ++variant) {
      files.push_back(CPath::VehicleImagePath(CPath::kBike, view, variant));
    }
  }
  return files;
}

void CPath::AddCodeRequests(CodeRequests& requests) {
  for (const std::u16string& picture : VehicleImageFiles()) {
    requests.AddImages(u"the vehicle paths", {picture});
  }
}

// Chooses by kind_, so the kind must be set first. The reference lasts only until LoadViews
// replaces that image.
C2DObject& CPath::View(VehicleView view) {
  if (IsBike()) {
    return view == VehicleView::kBottomLeft ? *bikeBottomLeft_ : *bikeTopLeft_;
  }
  return view == VehicleView::kBottomLeft ? *bottomLeft_ : *topLeft_;
}

void CPath::LoadViews(std::int32_t kind) {
  // Gives 1 to 3 for a bike; other kinds draw no number, which leaves the random sequence
  // untouched.
  const int variant = kind == kBike ? Random() % kBikeVariants + 1 : 0;
  const std::u16string bottomLeft = VehicleImagePath(kind, VehicleView::kBottomLeft, variant);
  const std::u16string topLeft = VehicleImagePath(kind, VehicleView::kTopLeft, variant);
  DebugLog(u"Set vehicle image BL: %s", bottomLeft);
  DebugLog(u"Set vehicle image TL: %s", topLeft);
  // The new views are loaded before the old ones let go of their textures, so
  // a picture shown before comes from the texture cache.
  if (kind == kBike) {
    bikeBottomLeft_ = LoadFrames(bottomLeft);
    bikeTopLeft_ = LoadFrames(topLeft);
  } else {
    bottomLeft_ = LoadStill(bottomLeft);
    topLeft_ = LoadStill(topLeft);
  }
}

void CPath::StartVehicle(std::int32_t kind) {
  if (active || kind < 0 || kind >= kKindCount || PointCount() < 2) {
    return;
  }
  // Reset clears active, kind_ and speed_, so it has to come before they are set.
  Reset();
  active = true;
  kind_ = kind;
  speed_ = kVehicleKinds[static_cast<size_t>(kind)].speed;
  LoadViews(kind);
  const std::int32_t last = static_cast<std::int32_t>(PointCount()) - 1;
  // Even odds for either direction. On a path of five points a vehicle goes from 0 towards 4 with
  // step 1, or from 4 towards 0 with step -1.
  if (Random() % 10 < 5) {
    current_ = 0;
    next_ = 1;
    step_ = 1;
    end_ = last;
  } else {
    current_ = last;
    next_ = last - 1;
    step_ = -1;
    end_ = 0;
  }
  const RegionPoint from = PathPoint(static_cast<size_t>(current_));
  const RegionPoint to = PathPoint(static_cast<size_t>(next_));
  const platform::Vector2 start = AsFloats(from);
  position.x = start.x;
  position.y = start.y;
  BeginSegment();
  checkPending = true;
  DebugLog(u"curnode: (%d, %d) nextnode: (%d, %d)", from.x, from.y, to.x, to.y);
  DebugLog(u"SPAWNED VEHICLE: %d", kind);
}

void CPath::BeginSegment() {
  const RegionPoint to = PathPoint(static_cast<size_t>(next_));
  const Offset way = Between(PathPoint(static_cast<size_t>(current_)), to);
  direction_ = {Sign(way.dx), Sign(way.dy)};
  // Pixels divided by pixels a second: 500 pixels take a bus at 35 about 14.3 seconds. Equal
  // points give 0. The speed comes from the table, where none is zero.
  segmentDuration_ = static_cast<float>(std::hypot(way.dx, way.dy) / static_cast<double>(speed_));
  segmentEnd = AsFloats(to);
  // This and PickSprite both read direction_, which must be set by now.
  UpdateStopDistances();
  PickSprite();
}

void CPath::PickSprite() {
  currentImage_ = &View(direction_.y > 0.0f ? VehicleView::kBottomLeft : VehicleView::kTopLeft);
  if (direction_.x >= 0.0f) {
    viewScale_ = {-1.0f, 1.0f};
    // A scale of -1 turns the picture over its left edge, and one width of offset brings it back:
    // a picture 80 wide centred on 200 is placed at 240 and reaches left to 160.
    xOffset_ = currentImage_->width;
  } else {
    viewScale_ = {1.0f, 1.0f};
    xOffset_ = 0.0f;
  }
}

void CPath::UpdateStopDistances() {
  if (kind_ < 0 || kind_ >= kKindCount) {
    return;
  }
  const VehicleKindRow& row = kVehicleKinds[static_cast<size_t>(kind_)];
  // Equal signs mean a heading down and right or up and left.
  const bool equalSigns = (direction_.x > 0.0f) == (direction_.y > 0.0f);
  const float extra = equalSigns ? row.equalSignsExtra : row.oppositeSignsExtra;
  // The extra is added to a squared distance: a bus with equal signs gets 3500 + 1000 = 4500, or
  // about 67 pixels in place of 59.
  nearDistance = kNearDistance + extra;
  farDistance = kFarDistance + extra;
}
