#pragma once

// The list form in which a record is kept in one state value: items in a fixed
// order, each followed by ":", then "-1" to close the list. Numbers use "." and
// the C locale, so a save reads the same wherever it was written.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/resources/WideText.h"

class StateListWriter {
 public:
  // "%d:"
  void Int(std::int32_t value);
  // "%f:", six decimals.
  void Real(float value);
  // 1 for false, 2 for true.
  void Bool(bool value);
  // An id or index that may be -1 (none), stored plus 2 so that no item reads -1.
  void IntOrNone(std::int32_t value);
  // A set of ids: their number, then each id, every one kept as IntOrNone.
  void IdSet(const std::set<std::int32_t>& ids);
  // The items and the closing "-1"; the writer starts a new list afterwards.
  std::u16string Finish();

 private:
  std::u16string text_;
};

// Reads the items back in the order they were written. A read past the last
// item gives the fallback and makes Ok() false, so a list shorter than its
// reader expects never yields the closing "-1" or stray values.
class StateListReader {
 public:
  explicit StateListReader(std::u16string_view value);

  // The C library's decimal reading: blanks, a sign, digits; 0 when none.
  std::int32_t Int(std::int32_t fallback = 0);
  // A real that is not finite ("inf", "nan") reads 0.
  float Real(float fallback = 0.0f);
  // Only 2 is true.
  bool Bool(bool fallback = false);
  std::int32_t IntOrNone(std::int32_t fallback = -1);

  // False once a read found no item left.
  bool Ok() const { return ok_; }

 private:
  std::optional<std::u16string_view> NextItem();

  std::u16string text_;  // the reader keeps its own copy: a value may be a temporary
  Tokenizer items_;
  bool ok_ = true;
};
