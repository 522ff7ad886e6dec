/*
 * Turns the items into requests and appends those not yet listed. The same item asked for by
 * someone else, or as another kind, stays separate.
 */
#include "engine/resources/CodeRequests.h"

#include <algorithm>

void CodeRequests::Add(CodeRequestKind kind, std::u16string_view askedBy, Items items) {
  for (const std::u16string_view what : items) {
    CodeRequest request{kind, std::u16string(what), std::u16string(askedBy)};
    if (std::find(entries_.begin(), entries_.end(), request) == entries_.end()) {
      entries_.push_back(std::move(request));
    }
  }
}
