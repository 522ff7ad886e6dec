#pragma once

// One walk over the fields of a field-counted record, in file order. The same
// walk reads a record, writes it and fills it from the scene tool's text, so
// the three can never disagree about a field, its size or its place.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/RecordIo.h"
#include "platform/Rect.h"

// One entry of a conditional list: the text applies while the condition holds.
struct ConditionalEntry {
  std::u16string condition;
  std::u16string text;
};
using ConditionalList = std::vector<ConditionalEntry>;

// The first entry that passes the test (when there is one) and whose condition
// holds; null when none does. Only the conditions of entries that pass the test
// are evaluated.
const ConditionalEntry* FirstThatHolds(const ConditionalList& list,
                                       const std::function<bool(const ConditionalEntry&)>& test = {});
// Appends an entry with its condition and its text cut to their capacities.
void AppendEntry(ConditionalList& list, std::u16string_view condition, std::u16string_view text, size_t textUnits);

// A point of a hit polygon, in screen pixels; two i32 in a record.
using RegionPoint = platform::Point;
static_assert(sizeof(RegionPoint) == 8);

// A polygon region has room for this many points; a record's further points
// are read (so the file stays in step) and dropped.
inline constexpr size_t kMaxRegionPoints = 100;

// Appends the point while the polygon has room; false when it is dropped.
inline bool AppendRegionPoint(std::vector<RegionPoint>& points, const RegionPoint& point) {
  if (points.size() >= kMaxRegionPoints) {
    return false;
  }
  points.push_back(point);
  return true;
}

// What the scene text knows of an integer field beyond its type: names for
// its values (names[i] stands for first + i) and whether two objects of one
// scene may share a value. The game's readers and writers take the plain number.
struct FieldMeaning {
  std::span<const std::string_view> names;
  std::int32_t first = 0;
  bool uniqueInScene = false;
};

// How a sub-record's count limits the fields that are read.
enum class CountRule {
  kCounted,       // as many fields as counted; a count of 0 reads none
  kZeroReadsAll,  // as many as counted, but a count of 0 reads every field
};

class RecordVisitor {
 public:
  virtual ~RecordVisitor() = default;

  // Each call is one field of the record's count.
  virtual void Field(std::string_view name, std::uint16_t& value) = 0;
  virtual void Field(std::string_view name, std::int16_t& value) = 0;
  virtual void Field(std::string_view name, std::uint32_t& value) = 0;
  virtual void Field(std::string_view name, std::int32_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  // A u32 that holds a boolean.
  virtual void Flag(std::string_view name, bool& value) = 0;
  // A fixed array of units UTF-16 units, NUL-terminated inside.
  virtual void Text(std::string_view name, std::u16string& value, size_t units) = 0;
  // A fixed block of bytes.
  virtual void Bytes(std::string_view name, std::span<std::uint8_t> value) = 0;
  // A number that the scene text may give by name; the plain field elsewhere.
  virtual void NamedField(std::string_view name, std::int16_t& value, const FieldMeaning&) { Field(name, value); }
  virtual void NamedField(std::string_view name, std::int32_t& value, const FieldMeaning&) { Field(name, value); }
  // A block whose first bytes are flags (1 set, 0 clear) of those names, which
  // the scene text lists by name; the plain block elsewhere.
  virtual void FlagBlock(std::string_view name, std::span<std::uint8_t> block, std::span<const std::string_view>) {
    Bytes(name, block);
  }
  // An i16 entry count, then each entry as a condition and a text of textUnits.
  virtual void List(std::string_view name, ConditionalList& list, size_t textUnits) = 0;
  // An i16 point count, then each point as two i32.
  virtual void Polygon(std::string_view name, std::vector<RegionPoint>& points) = 0;

  // A tagged, field-counted sub-record behind the record: fields walks its
  // fields; afterRead runs only when the sub-record was read from a file.
  virtual void SubRecord(std::uint32_t tag, CountRule rule, const std::function<void(RecordVisitor&)>& fields,
                         const std::function<void()>& afterRead = {}) = 0;

  // True only in a reader that is about to read another field.
  virtual bool WillRead() const { return false; }
};

// Reads fields until the count is used up. A field the data cannot supply in
// full keeps its value, and after such a short read nothing more is read: the
// caller sees it through ArchiveFile::HadShortRead. Sub-records are optional:
// a reader that does not find the expected tag goes back to where it stood.
class RecordReader final : public RecordVisitor {
 public:
  RecordReader(ArchiveFile& file, std::uint16_t count, CountRule rule = CountRule::kCounted);

  void Field(std::string_view name, std::uint16_t& value) override;
  void Field(std::string_view name, std::int16_t& value) override;
  void Field(std::string_view name, std::uint32_t& value) override;
  void Field(std::string_view name, std::int32_t& value) override;
  void Field(std::string_view name, float& value) override;
  void Flag(std::string_view name, bool& value) override;
  void Text(std::string_view name, std::u16string& value, size_t units) override;
  void Bytes(std::string_view name, std::span<std::uint8_t> value) override;
  void List(std::string_view name, ConditionalList& list, size_t textUnits) override;
  void Polygon(std::string_view name, std::vector<RegionPoint>& points) override;
  void SubRecord(std::uint32_t tag, CountRule rule, const std::function<void(RecordVisitor&)>& fields,
                 const std::function<void()>& afterRead) override;
  bool WillRead() const override;

 private:
  bool Take();
  template <typename T>
  void Value(T& value);

  ArchiveFile& file_;
  size_t left_;
};

// How a written record is cut short. The game writes whole records; the scene
// tool also writes older and damaged ones, so the reader can be tested on them.
struct RecordCuts {
  // Fields of the base record; none writes them all.
  std::optional<std::uint16_t> fields;
  // Fields of a sub-record by its tag; a tag mapped to none is left out.
  std::map<std::uint32_t, std::optional<std::uint16_t>> subRecords;
};

// Writes the fields of a walk with their counts: WriteCounted writes the u16
// count, the fields, then puts the number written in the count's place.
class RecordFieldWriter final : public RecordVisitor {
 public:
  explicit RecordFieldWriter(RecordWriter& out, const RecordCuts& cuts = {});

  void WriteCounted(const std::function<void(RecordVisitor&)>& fields, std::optional<std::uint16_t> limit);

  void Field(std::string_view name, std::uint16_t& value) override;
  void Field(std::string_view name, std::int16_t& value) override;
  void Field(std::string_view name, std::uint32_t& value) override;
  void Field(std::string_view name, std::int32_t& value) override;
  void Field(std::string_view name, float& value) override;
  void Flag(std::string_view name, bool& value) override;
  void Text(std::string_view name, std::u16string& value, size_t units) override;
  void Bytes(std::string_view name, std::span<std::uint8_t> value) override;
  void List(std::string_view name, ConditionalList& list, size_t textUnits) override;
  void Polygon(std::string_view name, std::vector<RegionPoint>& points) override;
  void SubRecord(std::uint32_t tag, CountRule rule, const std::function<void(RecordVisitor&)>& fields,
                 const std::function<void()>& afterRead) override;

 private:
  bool Take();

  RecordWriter& out_;
  const RecordCuts& cuts_;
  std::optional<std::uint16_t> limit_;
  std::uint16_t written_ = 0;
};
