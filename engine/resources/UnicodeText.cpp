/*
 * Opens text files of the archives and walks them line by line, reporting lines and fields that do
 * not fit. OpenUnicodeText takes the byte order mark off the front, so the first ReadLine gives
 * the first line of text. ForEachTableLine builds on ReadLine, and its callback may use
 * CutFieldOfLine, which takes the line number from the file's current state.
 */
#include "engine/resources/UnicodeText.h"

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"

namespace {

// A short line meant as a row, or a blank line in the middle, ends a table
// without a word: what follows it is never read. Reads the file to its end.
void ReportLinesAfterTheEnd(ArchiveFile& file, size_t capacity) {
  // Taken before reading on, because GetLine moves the line number and the report must name the
  // line that ended the table.
  const std::optional<AssetPlace> end = PlaceOfLine(file);
  std::u16string line;
  int lost = 0;
  while (file.GetLine(line, capacity)) {
    // GetLine keeps line ends, so a blank line is compared with its end and is not counted as
    // lost.
    if (line != u"\n" && line != u"\r\n") {
      ++lost;
    }
  }
  if (lost > 0) {
    ReportAssetProblem(AssetProblem::kBadLine,
                       FormatW(u"4 characters or fewer end the table; lines after it not read: %d", lost), end);
  }
}

}  // namespace

std::unique_ptr<ArchiveFile> OpenUnicodeText(std::u16string_view path) {
  auto file = ArchiveFile::Open(path);
  if (!file) {
    ReportAssetProblem(AssetProblem::kMissingFile, path);
    return nullptr;
  }
  char16_t mark = 0;
  // A wrong or absent mark is only traced: the file is still returned, with that first unit
  // consumed.
  if (!file->ReadValue(mark) || mark != 0xFEFF) {
    DebugLog(u"ERROR - Non-Unicode file (%s)", path);
  }
  return file;
}

bool ReadLine(std::u16string& line, size_t capacity, ArchiveFile& file) {
  if (!file.GetLine(line, capacity)) {
    return false;
  }
  if (file.LineWasCut()) {
    ReportAssetProblem(AssetProblem::kBadLine, FormatW(u"longer than %d characters: the rest is cut", capacity - 1),
                       PlaceOfLine(file));
  }
  // The line feed goes first, since the carriage return stands before it: "ab\r\n" becomes "ab".
  if (!line.empty() && line.back() == u'\n') {
    line.pop_back();
  }
  if (!line.empty() && line.back() == u'\r') {
    line.pop_back();
  }
  return true;
}

void ForEachTableLine(ArchiveFile& file, size_t capacity, const std::function<bool(std::u16string_view line)>& call) {
  constexpr size_t kEndLineLength = 4;
  std::u16string line;
  if (!ReadLine(line, capacity, file)) {
    return;  // not even the header
  }
  // Lengths are measured without the line end: "a", a tab and "b" make 3 units and end the table,
  // while a row of 5 units is passed on.
  while (ReadLine(line, capacity, file)) {
    if (line.size() <= kEndLineLength) {
      ReportLinesAfterTheEnd(file, capacity);
      return;
    }
    // The callback ends the walk by returning false, and the lines left are then not counted as
    // lost.
    if (!call(line)) {
      return;
    }
  }
}

std::u16string CutFieldOfLine(std::u16string_view field, size_t capacity, std::u16string_view name,
                              const ArchiveFile& file) {
  std::u16string kept = CutToCapacity(field, capacity);
  if (kept.size() < field.size()) {
    const std::u16string problem =
        FormatW(u"the %s \"%s\" is longer than %d characters: the rest is cut", name, kept, capacity - 1);
    ReportAssetProblem(AssetProblem::kBadLine, problem, PlaceOfLine(file));
  }
  return kept;
}

// The place holds a view of the file's path, so it must not outlive the file. A file made from
// bytes has no path and gives no place.
std::optional<AssetPlace> PlaceOfLine(const ArchiveFile& file) {
  if (file.Path().empty()) {
    return std::nullopt;
  }
  return AssetPlace{file.Path(), file.LineNumber()};
}
