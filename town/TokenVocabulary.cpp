/*
 * Numbers the vocabulary's names for the token map: the names of a table count up from its first
 * number, and the "any" token gets its own fixed value.
 */
#include "town/TokenVocabulary.h"

#include "engine/resources/WideText.h"
#include "town/GameEvents.h"

void BuildTokenMap(TokenMap& tokens, std::span<const std::string_view> names, std::int32_t first) {
  std::int32_t number = first;
  for (const std::string_view name : names) {
    tokens.Set(FromUtf8(name), number++);
  }
  tokens.Set(kAnyToken, kAnyTokenValue);
}

void BuildTokenMap(TokenMap& tokens) {
  for (const TokenTable& table : kTokenTables) {
    BuildTokenMap(tokens, table.names, table.first);
  }
}

// Events index kEventTokens directly, so the enum and the table must keep the same order.
static_assert(kEventTokens[EVENT_LOT_SELECTED] == "EVENT_LOT_SELECTED" && kEventTokens[EVENT_CLICK] == "EVENT_CLICK");
