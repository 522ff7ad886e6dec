#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/RecordFields.h"

// One field of a sub-record whose class has no behaviour here yet.
struct StandInField {
  enum class Kind { kI32, kBytes };
  std::string_view name;
  Kind kind = Kind::kI32;
  // A number's default.
  double number = 0.0;
  // The size of a block of bytes.
  size_t size = 0;
};

struct StandInLayout {
  std::uint32_t tag = 0;
  CountRule rule = CountRule::kCounted;
  std::span<const StandInField> fields;
};

// The sub-records of such a class, kept as read: the scene file stays in step,
// the record can be written back, and the values wait for the class's own code.
class StandInRecords {
 public:
  explicit StandInRecords(std::span<const StandInLayout> layouts);

  // Walks every sub-record in its order.
  void Visit(RecordVisitor& visitor);

 private:
  using Value = std::variant<std::int32_t, std::vector<std::uint8_t>>;
  struct SubRecord {
    const StandInLayout* layout = nullptr;
    std::vector<Value> values;
  };

  std::vector<SubRecord> subRecords_;
};

// The layouts of the class that follows: lots ('LOTS'). It names its fields
// and gives its class's defaults.
std::span<const StandInLayout> LotLayouts();
