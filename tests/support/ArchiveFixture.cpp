#include "tests/support/ArchiveFixture.h"

#include <filesystem>
#include <stdexcept>

#include "tools/lib/ArchiveWriter.h"

void WriteArchive(const TempDir& dir, std::string_view name, const ArchiveEntries& entries) {
  ArchiveWriter writer;
  for (const auto& [path, bytes] : entries) {
    writer.Add(path, bytes);
  }
  std::filesystem::create_directories(dir / "data");
  std::string problem;
  if (!writer.WriteTo(dir / "data" / (std::string(name) + ".dat"), problem)) {
    throw std::runtime_error("cannot write the test archive: " + problem);
  }
}
