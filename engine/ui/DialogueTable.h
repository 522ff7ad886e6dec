#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "text\dialogue.txt": the conversations of the story and the tutorial, one
// line of the file for each line spoken, without a header line. Its fields,
// separated by tabs: the conversation id, the speaker id and the text, whose
// enclosing quotes go and whose doubled quotes become single. The lines of one
// conversation stand together, in order.
inline constexpr std::u16string_view kDialogueFile = u"text\\dialogue.txt";

struct DialogueTableLine {
  std::u16string conversation;
  std::u16string speaker;
  // Empty when the line has no third field.
  std::u16string text;
};

// One line of the file. Empty fields collapse, as in all the game's tables:
// "a<TAB><TAB>Hello" is spoken by "Hello" and says nothing. Nothing for a line
// without fields.
std::optional<DialogueTableLine> ParseDialogueLine(std::u16string_view line);

// Every line of the file that names a conversation, whole however long, with
// its line number counted from 1, until call returns false. False, reported as
// a missing file, when the file cannot be opened.
bool ForEachDialogueLine(const std::function<bool(const DialogueTableLine& line, size_t lineNumber)>& call);

// The conversation's lines: the first run of lines whose id is the id (A to Z
// folded); empty for an unknown id, which is reported as a missing
// conversation. Nothing when the file cannot be opened.
std::optional<std::vector<DialogueTableLine>> ReadConversation(std::u16string_view id);
