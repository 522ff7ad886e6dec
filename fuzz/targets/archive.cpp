// A data archive from bytes: opening, every lookup, the listing, and reading
// and seeking through each entry it serves.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "fuzz/support/FuzzSupport.h"
#include "tests/support/TempDir.h"

namespace {

// The archive is "fuzz": it serves "fuzz\..." by its name and, by the prefix
// rule, any path that starts with "fuzz".
constexpr std::u16string_view kArchiveFolder = u"fuzz\\";
constexpr std::size_t kMaxEntriesRead = 64;

// Every way of reading an entry's memory file, none of which may reach past its data.
void ReadThrough(ArchiveFile& file) {
  const auto size = static_cast<std::uint32_t>(file.Size());
  std::array<std::uint8_t, 16> buffer{};
  for (const std::uint32_t at : {0u, size / 2, size, size + 1, std::numeric_limits<std::uint32_t>::max()}) {
    file.Seek(at);
    FuzzCheck(file.Tell() == at, "Seek sets the position");
    for (const std::size_t element : {std::size_t{1}, std::size_t{3}, std::size_t{16}}) {
      const std::uint32_t before = file.Tell();
      const std::size_t read = file.Read(buffer.data(), element, 1);
      FuzzCheck(read == 0 ? file.Tell() == before : file.Tell() == before + element, "a read moves by what it read");
    }
  }
  file.Seek(0);
  std::u16string line;
  while (file.GetLine(line, 64)) {
    FuzzCheck(line.size() < 64, "GetLine keeps capacity - 1 units");
  }
  FuzzCheck(file.Remaining() <= 1, "GetLine stops before a whole unit is left");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempDir& folder = *new TempDir;
  folder.Write("data/fuzz.dat", std::vector<std::uint8_t>(data, data + size));
  CArchiveManager archives(folder / "data");
  if (!archives.FindFirst(kArchiveFolder)) {
    return 0;
  }
  std::vector<std::u16string> paths;
  std::u16string path;
  while (archives.FindNext(u"", path, u"")) {
    paths.push_back(path);
  }
  std::size_t entriesRead = 0;
  for (const std::u16string& listed : paths) {
    // Only paths that the rules lead to this archive can be served: no other archive exists.
    if (!ArchiveMatchesPath(listed, u"fuzz")) {
      FuzzCheck(!archives.FileExists(listed), "a path of no open archive is not served");
      continue;
    }
    for (const std::u16string& asked : {listed, FoldAZ(listed), u"\\" + listed, listed + u"x"}) {
      const bool exists = archives.FileExists(asked);
      if (entriesRead >= kMaxEntriesRead) {
        continue;
      }
      const auto bytes = archives.ReadFile(asked);
      FuzzCheck(exists == bytes.has_value(), "FileExists and ReadFile agree");
      if (bytes) {
        ++entriesRead;
        ArchiveFile file(*bytes);
        ReadThrough(file);
      }
    }
  }
  // The game's own ways in: the memory file and the text reader.
  if (!paths.empty()) {
    if (auto file = ArchiveFile::Open(paths.front())) {
      ReadThrough(*file);
    }
    if (auto text = OpenUnicodeText(paths.back())) {
      std::u16string line;
      while (ReadLine(line, 256, *text)) {
      }
    }
  }
  archives.FindFirst(u"fuzz");
  archives.FindNext(u"\\", path, u".");
  return 0;
}
