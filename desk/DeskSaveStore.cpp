// The desk's saved state in the variable store: its prefix, its lists and tags.
#include <string>

#include "desk/DeskSave.h"
#include "engine/resources/WideText.h"
#include "engine/script/LongState.h"
#include "engine/script/VariableStore.h"
#include "town/Quillhaven.h"

namespace desk_save {

std::int32_t Prefix(const CQuillhaven& town) { return town.sandboxMode ? town.sandboxLevel : 0; }

void PutList(CVariableStore& store, std::u16string_view key, std::u16string_view list) {
  SetLongState(store, key, list);
}

bool TakeList(CVariableStore& store, std::u16string_view key, std::u16string& list) {
  if (!GetLongState(store, key, list)) {
    return false;
  }
  // The pieces are removed only after a successful read, so a list that is absent returns early
  // and leaves the store untouched.
  RemoveLongState(store, key);
  return true;
}

std::int32_t TakeTag(CVariableStore& store, std::u16string_view key) {
  // SaveState writes an index of -1 as the unsigned tag 65535; narrowing to a signed 16-bit value
  // turns it back into -1.
  const auto value = static_cast<std::int16_t>(store.GetTag(key));
  store.RemoveTag(key);
  return value;
}

}  // namespace desk_save
