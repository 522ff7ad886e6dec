#include "engine/app/Shell.h"
#include "engine/resources/InterfaceTextTable.h"

void ReadWindowTitle(std::u16string& destination) {
  const auto table = ReadInterfaceTextTable();
  if (const InterfaceTextEntry* entry = FindInterfaceText(table, kTitleTextKey)) {
    destination = entry->text;
  }
}

namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::u16string TitleForFileNames(std::u16string_view title) {
  std::u16string name;
  for (const char16_t c : title) {
    // A title from data must not lead the settings folder or the lock file
    // anywhere else.
    if (c != u'/' && c != u'\\' && !IsControl(c)) {
      name.push_back(c);
    }
  }
  const size_t first = name.find_first_not_of(u'.');
  return first == std::u16string::npos ? std::u16string() : name.substr(first);
}
