#include "tools/lib/ArchiveWriter.h"

#include <fstream>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/RecordIo.h"

void ArchiveWriter::Add(std::u16string path, std::vector<std::uint8_t> bytes) {
  items_.push_back({std::move(path), std::move(bytes)});
}

std::vector<std::uint8_t> ArchiveWriter::Build() const {
  RecordWriter out;
  out.WriteUInt32(static_cast<std::uint32_t>(items_.size()));
  const std::vector<std::uint8_t> reserved(kArchiveDirectoryOffset - sizeof(std::uint32_t), 0);
  out.WriteBytes(reserved.data(), reserved.size());
  std::uint64_t offset = kArchiveDirectoryOffset + items_.size() * kArchiveEntrySize;
  for (const Item& item : items_) {
    out.WriteWChars(item.path, kArchivePathUnits);
    out.WriteUInt32(static_cast<std::uint32_t>(offset));
    out.WriteUInt32(static_cast<std::uint32_t>(item.bytes.size()));
    offset += item.bytes.size();
  }
  for (const Item& item : items_) {
    out.WriteBytes(item.bytes.data(), item.bytes.size());
  }
  return out.TakeBytes();
}

bool ArchiveWriter::WriteTo(const std::filesystem::path& file) const {
  const std::vector<std::uint8_t> bytes = Build();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}
