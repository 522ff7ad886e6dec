#include "engine/scene/StandInRecords.h"

#include "engine/scene/Tags.h"

namespace {

using Kind = StandInField::Kind;

constexpr StandInField kParticleFields[] = {
    {"red", Kind::kF32, 1.0},          {"green", Kind::kF32, 1.0},          {"blue", Kind::kF32, 1.0},
    {"velocityX", Kind::kF32, 10.0},   {"velocityY", Kind::kF32, 50.0},     {"velocityZ", Kind::kF32, 10.0},
    {"density", Kind::kI16, 5},        {"frequency", Kind::kF32, 0.1},      {"intensity", Kind::kI16, 1},
    {"radius", Kind::kI16, 1},         {"bounceFactor", Kind::kF32, 0.25},  {"maxBounces", Kind::kI16, 3},
    {"particleSize", Kind::kF32, 4.0}, {"lifespan", Kind::kF32, 99.0},      {"particleType", Kind::kI16, 0},
    {"cycle", Kind::kU32, 0},          {"onCycle", Kind::kF32, 3.0},        {"offCycle", Kind::kF32, 5.0},
    {"renderOrtho", Kind::kU32, 0},    {"preLoad", Kind::kU32, 1},          {"wiggleFactor", Kind::kF32, 0.0},
    {"wiggleSpeed", Kind::kF32, 0.0},  {"gravity", Kind::kF32, 9.8},        {"fadeInTime", Kind::kF32, 0.0},
    {"fadeOutTime", Kind::kF32, 0.0},  {"directionX", Kind::kI16, 0},       {"directionY", Kind::kI16, 1},
    {"directionZ", Kind::kI16, 0},
};

constexpr StandInField kLotFields[] = {
    {"stateBlock", Kind::kBytes, 0, 32},
    {"structure", Kind::kI32, 0},
    {"lotId", Kind::kI32, 0},
};

// Both readers take every field when the count is 0.
constexpr StandInLayout kParticleLayouts[] = {{kParticleRecordTag, CountRule::kZeroReadsAll, kParticleFields}};
constexpr StandInLayout kLotLayouts[] = {{kLotRecordTag, CountRule::kZeroReadsAll, kLotFields}};

template <typename T>
T Number(const StandInField& field) {
  return static_cast<T>(field.number);
}

}  // namespace

std::span<const StandInLayout> ParticleSystemLayouts() { return kParticleLayouts; }
std::span<const StandInLayout> LotLayouts() { return kLotLayouts; }

StandInRecords::StandInRecords(std::span<const StandInLayout> layouts) {
  for (const StandInLayout& layout : layouts) {
    SubRecord subRecord{&layout, {}};
    for (const StandInField& field : layout.fields) {
      switch (field.kind) {
        case Kind::kI16:
          subRecord.values.emplace_back(Number<std::int16_t>(field));
          break;
        case Kind::kU32:
          subRecord.values.emplace_back(Number<std::uint32_t>(field));
          break;
        case Kind::kI32:
          subRecord.values.emplace_back(Number<std::int32_t>(field));
          break;
        case Kind::kF32:
          subRecord.values.emplace_back(Number<float>(field));
          break;
        case Kind::kBytes:
          subRecord.values.emplace_back(std::vector<std::uint8_t>(field.size));
          break;
      }
    }
    subRecords_.push_back(std::move(subRecord));
  }
}

void StandInRecords::Visit(RecordVisitor& visitor) {
  for (SubRecord& subRecord : subRecords_) {
    visitor.SubRecord(subRecord.layout->tag, subRecord.layout->rule, [&subRecord](RecordVisitor& fields) {
      for (size_t i = 0; i < subRecord.values.size(); ++i) {
        const StandInField& field = subRecord.layout->fields[i];
        std::visit(
            [&](auto& value) {
              using T = std::decay_t<decltype(value)>;
              if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
                fields.Bytes(field.name, value);
              } else {
                fields.Field(field.name, value);
              }
            },
            subRecord.values[i]);
      }
    });
  }
}
