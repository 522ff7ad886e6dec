#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One archive entry (or any file) held whole in memory and read from a position.
// Reads never go past the data: a read that does not fit copies nothing.
class ArchiveFile {
 public:
  explicit ArchiveFile(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

  // The entry of that path from the running program's archives, or null for
  // an empty path, a missing entry or no archive manager.
  static std::unique_ptr<ArchiveFile> Open(std::u16string_view path);

  // Copies elementSize x count bytes and advances; when fewer remain, copies
  // nothing, keeps the position, returns 0 and marks the read as short.
  // Otherwise returns count.
  size_t Read(void* destination, size_t elementSize, size_t count);
  template <typename T>
  bool ReadValue(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Read(&value, sizeof(T), 1) == 1;
  }

  std::uint32_t Tell() const { return position_; }
  // Absolute and unchecked: reads after a seek past the end simply fail.
  void Seek(std::uint32_t position) { position_ = position; }

  // The next line with its line end kept, at most capacity - 1 units; the rest of
  // a longer line is consumed and dropped. False at the end of the data.
  bool GetLine(std::u16string& line, size_t capacity);
  // The number of the line GetLine gave last, from 1; 0 before the first.
  size_t LineNumber() const { return lineNumber_; }
  // Whether that line lost more than its line end to the capacity.
  bool LineWasCut() const { return lineCut_; }

  // The archive path it was opened from; empty for a file made from bytes.
  const std::u16string& Path() const { return path_; }

  // Whether some read asked for more than remained: the data ended early.
  bool HadShortRead() const { return shortRead_; }

  size_t Size() const { return data_.size(); }
  size_t Remaining() const { return position_ < data_.size() ? data_.size() - position_ : 0; }
  std::span<const std::uint8_t> Bytes() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  std::u16string path_;
  std::uint32_t position_ = 0;
  bool shortRead_ = false;
  size_t lineNumber_ = 0;
  bool lineCut_ = false;
};
