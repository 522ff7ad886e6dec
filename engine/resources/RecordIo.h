#pragma once

// Little-endian record fields, as the game's binary files store them.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveFile.h"

static_assert(std::endian::native == std::endian::little, "records are read and written in place");

// A four-character tag ('SCEN', 'NAME'), its first character in the high byte;
// stored little-endian, its bytes stand reversed in a file. The view's first
// four characters make the tag; the caller sees that it has four.
constexpr std::uint32_t MakeTag(std::string_view text) {
  std::uint32_t tag = 0;
  for (const char c : text.substr(0, 4)) {
    tag = tag << 8 | static_cast<unsigned char>(c);
  }
  return tag;
}

constexpr std::uint32_t MakeTag(const char (&text)[5]) { return MakeTag(std::string_view(text, 4)); }

// Builds a record file in memory; the caller writes the bytes out whole.
class RecordWriter {
 public:
  void WriteInt32(std::int32_t value) { Append(&value, sizeof value); }
  void WriteUInt32(std::uint32_t value) { Append(&value, sizeof value); }
  void WriteInt16(std::int16_t value) { Append(&value, sizeof value); }
  void WriteUInt16(std::uint16_t value) { Append(&value, sizeof value); }
  void WriteFloat(float value) { Append(&value, sizeof value); }
  // count units: the text, its terminator, then zeros to the end of the field.
  // A text of count units or more is cut to leave room for the terminator.
  void WriteWChars(std::u16string_view text, size_t count);
  void WriteBytes(const void* data, size_t size) { Append(data, size); }

  // Replaces two bytes written earlier, for a count that is known only at the end.
  void OverwriteUInt16(size_t offset, std::uint16_t value);
  size_t Size() const { return bytes_.size(); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  void Append(const void* data, size_t size);
  std::vector<std::uint8_t> bytes_;
};

// Reads a field of count units; the text is what stands before the first
// terminator, and always ends at the field's last unit. False on a short read,
// which leaves the text empty. terminated, when given, tells whether a
// terminator lay within the field.
bool ReadWChars(std::u16string& text, size_t count, ArchiveFile& file, bool* terminated = nullptr);
