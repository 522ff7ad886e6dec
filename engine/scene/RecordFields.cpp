/*
 * Reads and writes tagged records through one visitor interface, so a single list of field calls
 * serves both ways and its order is the order in the file. A record is a tag, a 16-bit count of
 * fields and the fields themselves. The reader spends that count field by field and leaves the
 * remaining values untouched, which lets shorter records load. The writer counts what it has
 * written and fills the count in afterwards, and it can cut records short or leave them out.
 */
#include "engine/scene/RecordFields.h"

#include <algorithm>
#include <limits>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/Condition.h"

// The first match in list order wins. The test runs before the condition, so conditions of entries
// it refuses are not evaluated, and an empty test accepts each entry. The pointer leads into the
// list and lasts only while the list is unchanged.
const ConditionalEntry* FirstThatHolds(const ConditionalList& list,
                                       const std::function<bool(const ConditionalEntry&)>& test) {
  for (const ConditionalEntry& entry : list) {
    if ((!test || test(entry)) && EvaluateCondition(entry.condition)) {
      return &entry;
    }
  }
  return nullptr;
}

void AppendEntry(ConditionalList& list, std::u16string_view condition, std::u16string_view text, size_t textUnits) {
  list.push_back({CutToCapacity(condition, kConditionUnits), CutToCapacity(text, textUnits)});
}

// A count of 0 under kZeroReadsAll becomes the largest size_t, in effect no limit; under another
// rule it reads nothing.
RecordReader::RecordReader(ArchiveFile& file, std::uint16_t count, CountRule rule)
    : file_(file), left_(count == 0 && rule == CountRule::kZeroReadsAll ? std::numeric_limits<size_t>::max() : count) {}

bool RecordReader::WillRead() const { return left_ != 0 && !file_.HadShortRead(); }

// Spends one field of the count. For a path record with a count of 2, pathType and topDepth are
// read and bottomDepth keeps its 1000.
bool RecordReader::Take() {
  if (!WillRead()) {
    return false;
  }
  --left_;
  return true;
}

template <typename T>
void RecordReader::Value(T& value) {
  // Read into a temporary, so a value cut off by the end of the data leaves the old one in place.
  T read{};
  if (Take() && file_.ReadValue(read)) {
    value = read;
  }
}

void RecordReader::Field(std::string_view, std::uint16_t& value) { Value(value); }
void RecordReader::Field(std::string_view, std::int16_t& value) { Value(value); }
void RecordReader::Field(std::string_view, std::uint32_t& value) { Value(value); }
void RecordReader::Field(std::string_view, std::int32_t& value) { Value(value); }
void RecordReader::Field(std::string_view, float& value) { Value(value); }

void RecordReader::Flag(std::string_view, bool& value) {
  // A flag takes 32 bits in the file, and anything but 0 is true.
  std::uint32_t read = 0;
  if (Take() && file_.ReadValue(read)) {
    value = read != 0;
  }
}

void RecordReader::Text(std::string_view, std::u16string& value, size_t units) {
  std::u16string read;
  if (Take() && ReadWChars(read, units, file_)) {
    value = std::move(read);
  }
}

void RecordReader::Bytes(std::string_view, std::span<std::uint8_t> value) {
  if (Take()) {
    file_.Read(value.data(), 1, value.size());
  }
}

// The whole list spends one field of the count, however many entries it has. Entries are added to
// those already there, and a negative count adds none.
void RecordReader::List(std::string_view, ConditionalList& list, size_t textUnits) {
  std::int16_t count = 0;
  if (!Take() || !file_.ReadValue(count)) {
    return;
  }
  // A count larger than the data ends the list at the first entry that does not fit.
  for (std::int16_t i = 0; i < count; ++i) {
    ConditionalEntry entry;
    if (!ReadWChars(entry.condition, kConditionUnits, file_) || !ReadWChars(entry.text, textUnits, file_)) {
      return;
    }
    list.push_back(std::move(entry));
  }
}

void RecordReader::Polygon(std::string_view, std::vector<RegionPoint>& points) {
  std::int16_t count = 0;
  if (!Take() || !file_.ReadValue(count)) {
    return;
  }
  int dropped = 0;
  for (std::int16_t i = 0; i < count; ++i) {
    RegionPoint point;
    if (!file_.ReadValue(point)) {
      break;
    }
    // Points that no longer fit are still read, so the file position ends up after the polygon.
    if (!AppendRegionPoint(points, point)) {
      ++dropped;
    }
  }
  if (dropped > 0) {
    DebugLog(u"Hit polygon: %d points beyond the first %d dropped", dropped, kMaxRegionPoints);
  }
}

// A sub-record is optional and spends nothing of the outer count, as it gets a reader with a count
// of its own.
void RecordReader::SubRecord(std::uint32_t tag, CountRule rule, const std::function<void(RecordVisitor&)>& fields,
                             const std::function<void()>& afterRead) {
  if (file_.HadShortRead()) {
    return;
  }
  const std::uint32_t start = file_.Tell();
  std::uint32_t found = 0;
  if (!file_.ReadValue(found) || found != tag) {
    // Goes back to before the tag, so whatever stands here can be read as something else.
    file_.Seek(start);
    return;
  }
  std::uint16_t count = 0;
  if (!file_.ReadValue(count)) {
    return;
  }
  RecordReader subRecord(file_, count, rule);
  fields(subRecord);
  if (afterRead) {
    afterRead();
  }
}

RecordFieldWriter::RecordFieldWriter(RecordWriter& out, const RecordCuts& cuts) : out_(out), cuts_(cuts) {}

// Without a limit each field is written; with one, fields past it are skipped and not counted.
bool RecordFieldWriter::Take() {
  if (limit_ && written_ >= *limit_) {
    return false;
  }
  ++written_;
  return true;
}

// Sub-records can nest, so the outer limit and count are put aside and restored at the end.
void RecordFieldWriter::WriteCounted(const std::function<void(RecordVisitor&)>& fields,
                                     std::optional<std::uint16_t> limit) {
  const auto outerLimit = limit_;
  const auto outerWritten = written_;
  limit_ = limit;
  written_ = 0;
  const size_t countAt = out_.Size();
  // Holds the place of the count, which is known only after the fields have run: three fields
  // under a limit of 2 leave a 2 here.
  out_.WriteUInt16(0);
  fields(*this);
  out_.OverwriteUInt16(countAt, written_);
  limit_ = outerLimit;
  written_ = outerWritten;
}

void RecordFieldWriter::Field(std::string_view, std::uint16_t& value) {
  if (Take()) {
    out_.WriteUInt16(value);
  }
}

void RecordFieldWriter::Field(std::string_view, std::int16_t& value) {
  if (Take()) {
    out_.WriteInt16(value);
  }
}

void RecordFieldWriter::Field(std::string_view, std::uint32_t& value) {
  if (Take()) {
    out_.WriteUInt32(value);
  }
}

void RecordFieldWriter::Field(std::string_view, std::int32_t& value) {
  if (Take()) {
    out_.WriteInt32(value);
  }
}

void RecordFieldWriter::Field(std::string_view, float& value) {
  if (Take()) {
    out_.WriteFloat(value);
  }
}

void RecordFieldWriter::Flag(std::string_view, bool& value) {
  if (Take()) {
    // Written as 32 bits to match what the reader takes.
    out_.WriteUInt32(value ? 1 : 0);
  }
}

void RecordFieldWriter::Text(std::string_view, std::u16string& value, size_t units) {
  if (Take()) {
    out_.WriteWChars(value, units);
  }
}

void RecordFieldWriter::Bytes(std::string_view, std::span<std::uint8_t> value) {
  if (Take()) {
    out_.WriteBytes(value.data(), value.size());
  }
}

void RecordFieldWriter::List(std::string_view, ConditionalList& list, size_t textUnits) {
  if (!Take()) {
    return;
  }
  // The count is stored as a signed 16-bit number, so entries after the first 32767 are not
  // written.
  const size_t count = std::min<size_t>(list.size(), std::numeric_limits<std::int16_t>::max());
  out_.WriteInt16(static_cast<std::int16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    out_.WriteWChars(list[i].condition, kConditionUnits);
    out_.WriteWChars(list[i].text, textUnits);
  }
}

void RecordFieldWriter::Polygon(std::string_view, std::vector<RegionPoint>& points) {
  if (!Take()) {
    return;
  }
  const size_t count = std::min(points.size(), kMaxRegionPoints);
  out_.WriteInt16(static_cast<std::int16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    out_.WriteInt32(points[i].x);
    out_.WriteInt32(points[i].y);
  }
}

void RecordFieldWriter::SubRecord(std::uint32_t tag, CountRule, const std::function<void(RecordVisitor&)>& fields,
                                  const std::function<void()>&) {
  std::optional<std::uint16_t> limit;
  // A tag without a cut is written in full, a cut without a number leaves out the whole record,
  // and a number keeps that many leading fields.
  if (const auto cut = cuts_.subRecords.find(tag); cut != cuts_.subRecords.end()) {
    if (!cut->second) {
      return;
    }
    limit = cut->second;
  }
  out_.WriteUInt32(tag);
  WriteCounted(fields, limit);
}
