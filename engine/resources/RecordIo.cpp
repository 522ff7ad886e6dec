/*
 * Writes and reads the fixed-width fields of binary records. The writer only grows its buffer,
 * apart from patching a count in place, and text fields keep one width whatever the text's length.
 */
#include "engine/resources/RecordIo.h"

#include <algorithm>
#include <cstring>

void RecordWriter::Append(const void* data, size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), bytes, bytes + size);
}

void RecordWriter::OverwriteUInt16(size_t offset, std::uint16_t value) {
  // Subtracting after the first test cannot wrap. A value that does not fit wholly within the
  // written bytes changes nothing.
  if (offset <= bytes_.size() && bytes_.size() - offset >= sizeof value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
  }
}

void RecordWriter::WriteWChars(std::u16string_view text, size_t count) {
  if (count == 0) {
    return;
  }
  // With count 4, "abcdef" is written as a, b, c and a zero.
  const size_t kept = std::min(text.size(), count - 1);
  for (size_t i = 0; i < count; ++i) {
    const char16_t unit = i < kept ? text[i] : u'\0';
    Append(&unit, sizeof unit);
  }
}

bool ReadWChars(std::u16string& text, size_t count, ArchiveFile& file, bool* terminated) {
  text.clear();
  if (terminated != nullptr) {
    *terminated = false;
  }
  std::vector<char16_t> units(count);
  // Must return here, as the fallback to units.end() - 1 below needs at least one unit.
  if (count == 0) {
    return true;
  }
  if (file.Read(units.data(), sizeof(char16_t), count) != count) {
    return false;
  }
  const auto end = std::find(units.begin(), units.end(), u'\0');
  if (terminated != nullptr) {
    *terminated = end != units.end();
  }
  // Ends at the last unit at the latest, as a fixed field would.
  text.assign(units.begin(), end != units.end() ? end : units.end() - 1);
  return true;
}
