/*
 * Spreads a long value over numbered states of a variable store and joins them again.
 */
#include "engine/script/LongState.h"

#include <cstddef>

#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"

namespace {

// One unit is left for the terminator, so the store takes a full piece without cutting it.
constexpr std::size_t kPieceLength = kStateValueUnits - 1;

std::u16string PieceName(std::u16string_view name, std::size_t piece) {
  return FormatW(u"%s_more%d", name, piece);
}

}  // namespace

void SetLongState(CVariableStore& store, std::u16string_view name, std::u16string_view value) {
  store.SetState(name, value.substr(0, kPieceLength));
  std::size_t piece = 1;
  for (std::size_t start = kPieceLength; start < value.size(); start += kPieceLength, ++piece) {
    store.SetState(PieceName(name, piece), value.substr(start, kPieceLength));
  }
  // A value of 600 characters leaves 255 under the name, 255 in piece 1 and 90 in piece 2; piece 3
  // is removed.
  store.RemoveState(PieceName(name, piece));
}

bool GetLongState(const CVariableStore& store, std::u16string_view name, std::u16string& value) {
  if (!store.GetState(name, &value)) {
    return false;
  }
  std::u16string piece;
  for (std::size_t n = 1; store.GetState(PieceName(name, n), &piece); ++n) {
    value += piece;
  }
  return true;
}
