/*
 * Turns lines of text into a store's tags and states and back, one entry to a line.
 */
#include "fuzz/support/StoreInput.h"

#include <cstdint>

#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"

void FillStore(CVariableStore& store, std::u16string_view lines) {
  Tokenizer tokens(lines);
  while (const auto line = tokens.Next(u"\n")) {
    // The first mark decides: "a=b#3" is state a holding "b#3".
    const std::size_t mark = line->find_first_of(u"#=");
    if (mark == std::u16string_view::npos) {
      continue;
    }
    const std::u16string_view name = line->substr(0, mark);
    const std::u16string_view value = line->substr(mark + 1);
    if ((*line)[mark] == u'#') {
      store.SetTag(name, static_cast<std::uint16_t>(WideToInt(value)));
    } else {
      store.SetState(name, value);
    }
  }
}

std::u16string StoreLines(const CVariableStore& store) {
  std::u16string lines;
  for (const auto& tag : store.GetTags()) {
    // Printed signed, so 65535 is written as -1, which the cast in FillStore turns back into
    // 65535.
    lines += tag.name + FormatW(u"#%d\n", static_cast<std::int16_t>(tag.value));
  }
  for (const auto& state : store.GetStates()) {
    lines += state.name + u"=" + state.value + u"\n";
  }
  return lines;
}
