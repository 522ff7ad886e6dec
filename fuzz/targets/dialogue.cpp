// The dialogue file from data ("text\dialogue.txt"): every line as the
// dialogue box takes it, and the conversations it names, each read as the box
// reads one when it starts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/ui/DialogueTable.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

constexpr std::size_t kConversationsRead = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin({{std::u16string(kDialogueFile), std::vector<std::uint8_t>(data, data + size)}});
  std::vector<std::u16string> ids;
  std::size_t lastNumber = 0;
  ForEachDialogueLine([&](const DialogueTableLine& line, std::size_t number) {
    FuzzCheck(!line.conversation.empty() && number > lastNumber, "a line names its conversation, in file order");
    lastNumber = number;
    if (ids.size() < kConversationsRead && (ids.empty() || !EqualsNoCase(ids.back(), line.conversation))) {
      ids.push_back(line.conversation);
    }
    return true;
  });
  ids.push_back(u"no such conversation");
  for (const std::u16string& id : ids) {
    if (const auto lines = ReadConversation(id)) {
      for (const DialogueTableLine& line : *lines) {
        FuzzCheck(EqualsNoCase(line.conversation, id), "a conversation holds only its own lines");
      }
    }
  }
  stage.End();
  return 0;
}
