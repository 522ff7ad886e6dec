/*
 * Loads the table of interface texts from the archives and looks texts up by key. Reading settles
 * each line's override at once, so a lookup sees just the final text.
 */
#include "engine/resources/InterfaceTextTable.h"

#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"

namespace {

constexpr size_t kLineUnits = 512;

// An override replaces the text when it is longer than one character and not "0".
bool IsOverride(std::u16string_view field) { return field.size() > 1 && !EqualsNoCase(field, u"0"); }

}  // namespace

std::vector<InterfaceTextEntry> ReadInterfaceTextTable() {
  std::vector<InterfaceTextEntry> table;
  auto file = OpenUnicodeText(u"text\\interface.txt");
  if (!file) {
    return table;
  }
  ForEachTableLine(*file, kLineUnits, [&table, &file](std::u16string_view line) {
    Tokenizer fields(line);
    // A line without a key is skipped; returning true goes on to the next line.
    const auto key = fields.Next(u"\t");
    if (!key) {
      return true;
    }
    InterfaceTextEntry entry;
    entry.key = CutFieldOfLine(*key, kInterfaceKeyUnits, u"key", *file);
    if (const auto text = fields.Next(u"\t")) {
      entry.text = CutFieldOfLine(UnquoteField(*text), kInterfaceTextUnits, u"text", *file);
    }
    // Judged with its quotes still on. An override "0" or of one character leaves the text as it
    // was.
    if (const auto override = fields.Next(u"\t"); override && IsOverride(*override)) {
      entry.text = CutFieldOfLine(UnquoteField(*override), kInterfaceTextUnits, u"override", *file);
    }
    table.push_back(std::move(entry));
    return true;
  });
  return table;
}

// Searches in file order, so the earlier of two equal keys wins. A miss is reported on every call.
const InterfaceTextEntry* FindInterfaceText(const std::vector<InterfaceTextEntry>& table, std::u16string_view key) {
  for (const InterfaceTextEntry& entry : table) {
    if (EqualsNoCase(entry.key, key)) {
      return &entry;
    }
  }
  ReportAssetProblem(AssetProblem::kMissingText, key);
  return nullptr;
}
