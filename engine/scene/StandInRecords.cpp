/*
 * Builds one value for each field of a layout table, starting from the field's default, and later
 * hands those values by reference to a visitor, which can read them or fill them in. The
 * constructor and the walk rely on one order: value i belongs to field i of its layout.
 */
#include "engine/scene/StandInRecords.h"

#include "engine/scene/Tags.h"

namespace {

using Kind = StandInField::Kind;

constexpr StandInField kLotFields[] = {
    {"stateBlock", Kind::kBytes, 0, 32},
    {"structure", Kind::kI32, 0},
    {"lotId", Kind::kI32, 0},
};

// Its reader takes every field when the count is 0.
constexpr StandInLayout kLotLayouts[] = {{kLotRecordTag, CountRule::kZeroReadsAll, kLotFields}};

template <typename T>
T Number(const StandInField& field) {
  return static_cast<T>(field.number);
}

}  // namespace

std::span<const StandInLayout> LotLayouts() { return kLotLayouts; }

StandInRecords::StandInRecords(std::span<const StandInLayout> layouts) {
  for (const StandInLayout& layout : layouts) {
    // Keeps the layout's address, not a copy, so the table has to outlive these records; the lot
    // table is static.
    SubRecord subRecord{&layout, {}};
    for (const StandInField& field : layout.fields) {
      switch (field.kind) {
        case Kind::kI32:
          subRecord.values.emplace_back(Number<std::int32_t>(field));
          break;
        case Kind::kBytes:
          // Zero-filled: the lots' stateBlock starts as 32 zero bytes.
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
      // Counts over the values, which the constructor made one for one with the fields.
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
