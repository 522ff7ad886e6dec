#include "engine/resources/UnicodeText.h"

#include "engine/core/DebugLog.h"
#include "engine/resources/AssetProblems.h"

std::unique_ptr<ArchiveFile> OpenUnicodeText(std::u16string_view path) {
  auto file = ArchiveFile::Open(path);
  if (!file) {
    ReportAssetProblem(AssetProblem::kMissingFile, path);
    return nullptr;
  }
  char16_t mark = 0;
  if (!file->ReadValue(mark) || mark != 0xFEFF) {
    DebugLog(u"ERROR - Non-Unicode file (%s)", path);
  }
  return file;
}

bool ReadLine(std::u16string& line, size_t capacity, ArchiveFile& file) {
  if (!file.GetLine(line, capacity)) {
    return false;
  }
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
  while (ReadLine(line, capacity, file) && line.size() > kEndLineLength && call(line)) {
  }
}
