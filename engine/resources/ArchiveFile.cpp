/*
 * Holds one file's bytes in memory and serves them in order. Open takes the bytes from the global
 * archive manager, and Read and GetLine then move one shared position, so binary and line reads
 * may be mixed.
 */
#include "engine/resources/ArchiveFile.h"

#include <cstring>
#include <limits>

#include "engine/resources/ArchiveManager.h"

std::unique_ptr<ArchiveFile> ArchiveFile::Open(std::u16string_view path) {
  if (path.empty() || gArchiveManager == nullptr) {
    return nullptr;
  }
  auto bytes = gArchiveManager->ReadFile(path);
  if (!bytes) {
    return nullptr;
  }
  // An entry of size 0 still gives a file, with nothing to read.
  auto file = std::make_unique<ArchiveFile>(std::move(*bytes));
  file->path_ = path;
  return file;
}

size_t ArchiveFile::Read(void* destination, size_t elementSize, size_t count) {
  // Tested by division, because the product itself could wrap to a small number and pass the size
  // check below.
  if (elementSize != 0 && count > std::numeric_limits<size_t>::max() / elementSize) {
    shortRead_ = true;
    return 0;
  }
  const size_t bytes = elementSize * count;
  if (bytes == 0) {
    return 0;
  }
  if (bytes > Remaining()) {
    shortRead_ = true;
    return 0;
  }
  std::memcpy(destination, data_.data() + position_, bytes);
  position_ += static_cast<std::uint32_t>(bytes);
  return count;
}

bool ArchiveFile::GetLine(std::u16string& line, size_t capacity) {
  line.clear();
  // Tested first, so that stopping between lines is not marked as a short read.
  if (Remaining() < sizeof(char16_t)) {
    // An odd last byte is not a whole unit: the text has ended.
    return false;
  }
  ++lineNumber_;
  lineCut_ = false;
  char16_t unit = 0;
  while (ReadValue(unit)) {
    // One unit of the capacity stays unused: with capacity 4, "abcdef" and its line end give "abc"
    // and count as cut.
    if (line.size() + 1 < capacity) {
      line.push_back(unit);
    } else if (unit != u'\n' && unit != u'\r') {
      lineCut_ = true;
    }
    if (unit == u'\n') {
      break;
    }
  }
  return true;
}
