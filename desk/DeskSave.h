#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CQuillhaven;
class CVariableStore;

// The desk's part of a level's saved state in the variable store: keys start
// with the level's prefix (the sandbox level, 0 in the campaign), lists are
// saved-state lists. A list longer than one state holds is kept in the long
// values' pieces; one that fits is a plain state.
namespace desk_save {

std::int32_t Prefix(const CQuillhaven& town);
void PutList(CVariableStore& store, std::u16string_view key, std::u16string_view list);
// Reads the list and removes it with its pieces; false (and an empty list) when absent.
bool TakeList(CVariableStore& store, std::u16string_view key, std::u16string& list);
// A signed 16-bit tag, removed as read; -1 when absent.
std::int32_t TakeTag(CVariableStore& store, std::u16string_view key);

}  // namespace desk_save
