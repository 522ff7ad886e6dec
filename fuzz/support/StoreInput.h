#pragma once

// A variable store as a fuzz input: UTF-16 lines, "name#number" a tag (its
// low 16 bits) and "name=text" a state, in store order. The seeds are stores
// the game itself saved, written back in this form.

#include <string>
#include <string_view>

class CVariableStore;

void FillStore(CVariableStore& store, std::u16string_view lines);
std::u16string StoreLines(const CVariableStore& store);
