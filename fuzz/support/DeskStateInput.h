#pragma once

// The desk's saved state as one fuzz input: the values of the keys a fresh
// desk of the town saves, in the order it saves them, one line of the input a
// key (a tag's line read as a decimal number). The target and its seeds share
// the layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CQuillhaven;

struct DeskStateKey {
  std::u16string name;
  bool tag = false;
};

// The keys a fresh desk of the town writes, learnt from a save into the store,
// which is cleared again.
std::vector<DeskStateKey> DeskStateLayout(CQuillhaven& town);
// Puts the input's lines into the store under the keys, in order; a key
// without its line stays absent. A state longer than one holds goes into pieces.
void PutDeskStateInput(const std::vector<DeskStateKey>& layout, std::u16string_view input);
// The store's values of the keys as an input: what a seed of a saved desk holds.
std::u16string DeskStateInputOf(const std::vector<DeskStateKey>& layout);
