// The game's UTF-16 text files: the line reader on the capacities the
// readers use, the table walk, and the two tables of the interface, the
// interface texts and the font table, as the interface manager reads them
// and lays its texts out in its fonts. The input is served as both
// "text\interface.txt" and "text\font.txt".

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/resources/InterfaceTextTable.h"
#include "engine/resources/UnicodeText.h"
#include "engine/ui/InterfaceManager.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"
#include "tests/support/FakeFonts.h"

namespace {

constexpr std::u16string_view kInterfaceText = u"text\\interface.txt";
constexpr std::u16string_view kFontTable = u"text\\font.txt";

void ReadLines(std::size_t capacity) {
  const auto file = OpenUnicodeText(kInterfaceText);
  FuzzCheck(file != nullptr, "the served file opens");
  std::u16string line;
  while (ReadLine(line, capacity, *file)) {
    FuzzCheck(line.size() < capacity, "a line keeps capacity - 1 units");
    FuzzCheck(line.find(u'\n') == std::u16string::npos, "a line holds no line feed");
  }
  file->Seek(2);
  ForEachTableLine(*file, capacity, [capacity](std::u16string_view tableLine) {
    FuzzCheck(tableLine.size() > 4 && tableLine.size() < capacity, "a table line is longer than the end line");
    return true;
  });
}

// A face whose glyphs grow with the size asked for, as a real face's do.
std::unique_ptr<platform::IFont> FaceOfSize(const FakeFontLibrary::Request& request) {
  const int pixels = std::max(1, static_cast<int>(std::lround(request.points * 4.0 / 3.0)));
  return FixedWidthFont(pixels / 2 + 2, pixels);
}

// Every text of the table measured in the first and the last font, as the
// boxes lay them out.
void LayOut(const CInterfaceManager& interface, const std::vector<InterfaceTextEntry>& table) {
  for (const InterfaceTextEntry& entry : table) {
    std::u16string text;
    interface.GetInterfaceText(entry.key, text);
    for (const int font : {0, kInterfaceFontCount - 1}) {
      interface.GetTextExtent(font, text);
      TextSize measured;
      interface.MeasureWrappedText(font, platform::Rect{0, 0, 300, 200}, text, measured, kTextCentre);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStage& stage = FuzzStage::Get();
  const std::vector<std::uint8_t> bytes(data, data + size);
  stage.Begin({{std::u16string(kInterfaceText), bytes}, {std::u16string(kFontTable), bytes}});
  // The table readers themselves read at 512 units.
  for (const std::size_t capacity : {std::size_t{256}, std::size_t{1024}}) {
    ReadLines(capacity);
  }
  const std::vector<InterfaceTextEntry> table = ReadInterfaceTextTable();
  for (const InterfaceTextEntry& entry : table) {
    FuzzCheck(entry.key.size() < kInterfaceKeyUnits && entry.text.size() < kInterfaceTextUnits,
              "an interface text fits its record");
    FuzzCheck(FindInterfaceText(table, entry.key) != nullptr, "every key is found");
  }
  FakeFontLibrary fonts(FaceOfSize);
  gPlatform.fonts = &fonts;
  {
    const CInterfaceManager interface;
    LayOut(interface, table);
  }
  gPlatform.fonts = nullptr;
  stage.End();
  return 0;
}
