#pragma once

// Values longer than one state holds (255 characters), kept in pieces: the
// state of the name holds the first 255 characters and "<name>_more1",
// "<name>_more2" and so on the rest, 255 each. Saving removes the piece after
// the last one written, so a shorter value never picks up the tail of an
// earlier, longer one; reading joins the pieces while they follow each other.
// A value that fits is stored as a plain state, which any reader of the
// state takes as it is.

#include <string>
#include <string_view>

class CVariableStore;

void SetLongState(CVariableStore& store, std::u16string_view name, std::u16string_view value);
// False, and an empty value, when the state of the name is absent.
bool GetLongState(const CVariableStore& store, std::u16string_view name, std::u16string& value);
