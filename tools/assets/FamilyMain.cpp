// qhfamily: writes a family of pictures from one SVG template and a table, so
// that pictures which differ only in a few values (the number font's glyphs
// in their four colours) are drawn once. tools/lib/PictureFamily.h describes
// the table and the template's placeholders.
//
//   qhfamily TEMPLATE.svg TABLE OUTPUT_FOLDER    writes OUTPUT_FOLDER/FILE.svg for every row's FILE

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "tools/lib/FileBytes.h"
#include "tools/lib/PictureFamily.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "qhfamily: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    return Fail("usage: qhfamily TEMPLATE.svg TABLE OUTPUT_FOLDER");
  }
  const auto svgTemplate = platform::ReadWholeFile(argv[1]);
  const auto table = platform::ReadWholeFile(argv[2]);
  if (!svgTemplate || !table) {
    return Fail(std::string("cannot read ") + (svgTemplate ? argv[2] : argv[1]));
  }
  const auto text = [](const auto& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  };
  try {
    const std::filesystem::path folder(argv[3]);
    for (const FamilyPicture& picture : ExpandPictureFamily(text(svgTemplate), text(table))) {
      const std::filesystem::path file = folder / (picture.file + ".svg");
      std::error_code ignored;
      std::filesystem::create_directories(file.parent_path(), ignored);
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.svg.data());
      if (!WriteFileBytes(file, std::span(bytes, picture.svg.size()))) {
        return Fail("cannot write " + file.string());
      }
    }
  } catch (const SourceTextError& error) {
    std::fprintf(stderr, "%s:%zu: %s\n", argv[2], error.Line(), error.Message().c_str());
    return 1;
  }
  return 0;
}
