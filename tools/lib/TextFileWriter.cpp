/*
 * Puts UTF-16 text behind a byte-order mark as raw bytes; UTF-8 input is converted first, then
 * takes the same path.
 */
#include "tools/lib/TextFileWriter.h"

#include "engine/resources/RecordIo.h"
#include "engine/resources/WideText.h"

std::vector<std::uint8_t> Utf16TextFile(std::u16string_view text) {
  RecordWriter out;
  // Copied from memory, so a little-endian host stores it as FF FE.
  const char16_t mark = 0xFEFF;
  out.WriteBytes(&mark, sizeof mark);
  out.WriteBytes(text.data(), text.size() * sizeof(char16_t));
  return out.TakeBytes();
}

std::vector<std::uint8_t> Utf16TextFileFromUtf8(std::string_view utf8) {
  if (utf8.starts_with("\xEF\xBB\xBF")) {
    utf8.remove_prefix(3);
  }
  return Utf16TextFile(FromUtf8(utf8));
}
