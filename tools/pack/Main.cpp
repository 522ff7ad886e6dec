// qhpack: packs source folders into the game's data archives.
//
//   qhpack OUTPUT_DATA_FOLDER SOURCE_ROOT...
//
// Every top-level folder of a source root becomes OUTPUT/<folder>.dat, holding
// each file below it under its path with backslashes ("text\interface.txt").
// UTF-8 ".txt" and ".csv" files become UTF-16LE with a byte-order mark; one
// that is in that form already (as qhtable writes them) and every other file
// is stored as it is. Several roots merge folder by folder.

#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "platform/Ascii.h"
#include "platform/Files.h"
#include "tools/lib/ArchiveWriter.h"
#include "tools/lib/TextFileWriter.h"

namespace fs = std::filesystem;

namespace {

// A UTF-8 text source; bytes FF FE cannot begin UTF-8 text, so they mark the game's own form.
bool IsUtf8TextFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  const std::string ext = file.extension().string();
  const bool utf16 = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
  return !utf16 && (platform::EqualsIgnoringAsciiCase(ext, ".txt") || platform::EqualsIgnoringAsciiCase(ext, ".csv"));
}

std::u16string ArchivePath(const fs::path& relative) {
  std::u16string path;
  for (const auto& part : relative) {
    if (!path.empty()) {
      path += u'\\';
    }
    path += FromUtf8(part.string());
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qhpack OUTPUT_DATA_FOLDER SOURCE_ROOT...\n");
    return 2;
  }
  const fs::path output = argv[1];
  // folder name -> archive path -> source file; later roots replace earlier files.
  std::map<std::string, std::map<std::u16string, fs::path>> folders;
  for (int i = 2; i < argc; ++i) {
    const fs::path root = argv[i];
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec)) {
      if (!it->is_regular_file()) {
        continue;
      }
      const fs::path relative = fs::relative(it->path(), root);
      if (std::distance(relative.begin(), relative.end()) < 2) {
        std::fprintf(stderr, "qhpack: %s is not inside a folder; skipped\n", it->path().c_str());
        continue;
      }
      folders[relative.begin()->string()][ArchivePath(relative)] = it->path();
    }
    if (ec) {
      std::fprintf(stderr, "qhpack: cannot read %s: %s\n", root.c_str(), ec.message().c_str());
      return 1;
    }
  }
  std::error_code ec;
  fs::create_directories(output, ec);
  for (const auto& [folder, files] : folders) {
    ArchiveWriter archive;
    for (const auto& [path, source] : files) {
      std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(source);
      if (!bytes) {
        std::fprintf(stderr, "qhpack: cannot read %s\n", source.c_str());
        return 1;
      }
      if (IsUtf8TextFile(source, *bytes)) {
        bytes = Utf16TextFileFromUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      }
      archive.Add(path, std::move(*bytes));
    }
    const fs::path target = output / (folder + ".dat");
    std::string problem;
    if (!archive.WriteTo(target, problem)) {
      std::fprintf(stderr, "qhpack: %s: %s\n", target.c_str(), problem.c_str());
      return 1;
    }
  }
  return 0;
}
