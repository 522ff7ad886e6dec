/*
 * Converts desk state between the global variable store and newline-separated text. Lines carry no
 * key names, so reading and writing must use the same layout, which lists tags before states.
 */
#include "fuzz/support/DeskStateInput.h"

#include <algorithm>
#include <cstddef>

#include "engine/resources/WideText.h"
#include "engine/script/LongState.h"
#include "engine/script/VariableStore.h"
#include "town/Quillhaven.h"

std::vector<DeskStateKey> DeskStateLayout(CQuillhaven& town) {
  // Keys left from earlier use would otherwise enter the layout and shift the lines.
  gVariableStore->Clear();
  town.desk->SaveState();
  std::vector<DeskStateKey> layout;
  for (const auto& tag : gVariableStore->GetTags()) {
    layout.push_back({tag.name, true});
  }
  for (const auto& state : gVariableStore->GetStates()) {
    layout.push_back({state.name, false});
  }
  gVariableStore->Clear();
  return layout;
}

void PutDeskStateInput(const std::vector<DeskStateKey>& layout, std::u16string_view input) {
  std::size_t start = 0;
  for (const DeskStateKey& key : layout) {
    // With input "a" and a newline, start is 2 after the first key, equal to the size, so a second
    // key gets an empty value; a third finds start at 3 and stays absent.
    if (start > input.size()) {
      return;
    }
    const std::size_t end = std::min(input.find(u'\n', start), input.size());
    const std::u16string_view value = input.substr(start, end - start);
    if (key.tag) {
      // The cast keeps the low 16 bits, so 65537 is stored as 1.
      gVariableStore->SetTag(key.name, static_cast<std::uint16_t>(WideToInt(value)));
    } else {
      SetLongState(*gVariableStore, key.name, value);
    }
    start = end + 1;
  }
}

std::u16string DeskStateInputOf(const std::vector<DeskStateKey>& layout) {
  std::u16string input;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const DeskStateKey& key = layout[i];
    if (i > 0) {
      input += u'\n';
    }
    if (key.tag) {
      input += FormatW(u"%d", static_cast<std::int32_t>(gVariableStore->GetTag(key.name)));
    } else {
      std::u16string value;
      GetLongState(*gVariableStore, key.name, value);
      input += value;
    }
  }
  return input;
}
