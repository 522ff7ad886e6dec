/*
 * Reads the dialogue table from its file on each call and keeps nothing in between.
 * ForEachDialogueLine passes each line through ParseDialogueLine and hands what parses to a
 * callback. ReadConversation is built on it, with a callback that gathers one run of lines and
 * then stops the reading.
 */
#include "engine/ui/DialogueTable.h"

#include <limits>
#include <memory>

#include "engine/core/DebugLog.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"

namespace {

constexpr std::u16string_view kFieldSeparators = u"\t\n";

}  // namespace

std::optional<DialogueTableLine> ParseDialogueLine(std::u16string_view line) {
  Tokenizer fields(line);
  const auto conversation = fields.Next(kFieldSeparators);
  if (!conversation) {
    return std::nullopt;
  }
  DialogueTableLine parsed;
  parsed.conversation = *conversation;
  if (const auto speaker = fields.Next(kFieldSeparators)) {
    parsed.speaker = *speaker;
  }
  if (const auto text = fields.Next(kFieldSeparators)) {
    parsed.text = UnquoteField(*text);
  }
  return parsed;
}

bool ForEachDialogueLine(const std::function<bool(const DialogueTableLine& line, size_t lineNumber)>& call) {
  const std::unique_ptr<ArchiveFile> file = OpenUnicodeText(kDialogueFile);
  if (!file) {
    return false;
  }
  // Lines are read whole: a long line of text wraps on screen rather than losing its end.
  constexpr size_t kWholeLine = std::numeric_limits<size_t>::max();
  std::u16string text;
  while (ReadLine(text, kWholeLine, *file)) {
    // A line that does not parse is passed over; the callback is not called for it and cannot end
    // the loop there.
    if (const auto line = ParseDialogueLine(text); line && !call(*line, file->LineNumber())) {
      break;
    }
  }
  // True says only that the file was opened, even when the callback stopped early or nothing
  // parsed.
  return true;
}

std::optional<std::vector<DialogueTableLine>> ReadConversation(std::u16string_view id) {
  std::vector<DialogueTableLine> lines;
  // For id b in a file with ids a, b, b, c, b: a goes by while lines is empty, both b are kept, c
  // returns false, and the last b is never reached.
  const bool opened = ForEachDialogueLine([&](const DialogueTableLine& line, size_t) {
    if (EqualsNoCase(line.conversation, id)) {
      lines.push_back(line);
      return true;
    }
    // The first line of another conversation after this one's ends the reading.
    return lines.empty();
  });
  if (!opened) {
    return std::nullopt;
  }
  if (lines.empty()) {
    DebugLog(u"%s: no conversation \"%s\"", kDialogueFile, id);
    ReportAssetProblem(AssetProblem::kMissingConversation, id);
  }
  return lines;
}
