/*
 * Passes each reported problem to the one listener in place, and drops it when there is none. The
 * views given to the listener are the reporter's own.
 */
#include "engine/resources/AssetProblems.h"

#include <utility>

namespace {

AssetProblemListener& CurrentListener() {
  // Built at first use, so it exists however early a report comes.
  static AssetProblemListener listener;
  return listener;
}

}  // namespace

AssetProblemListener SetAssetProblemListener(AssetProblemListener listener) {
  return std::exchange(CurrentListener(), std::move(listener));
}

void ReportAssetProblem(AssetProblem problem, std::u16string_view what, const std::optional<AssetPlace>& place) {
  if (const AssetProblemListener& listener = CurrentListener()) {
    listener(problem, what, place);
  }
}
