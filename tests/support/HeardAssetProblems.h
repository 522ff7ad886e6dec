#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"

// The asset problems reported while it lives, each as "what", or as
// "FILE:LINE: what" when it names its place; the listener before comes back after.
class HeardAssetProblems {
 public:
  HeardAssetProblems()
      : previous_(SetAssetProblemListener(
            [this](AssetProblem, std::u16string_view what, const std::optional<AssetPlace>& place) {
              std::string text = place ? ToUtf8(place->file) + ":" + std::to_string(place->line) + ": " : "";
              lines_.push_back(text + ToUtf8(what));
            })) {}
  ~HeardAssetProblems() { SetAssetProblemListener(std::move(previous_)); }
  HeardAssetProblems(const HeardAssetProblems&) = delete;
  HeardAssetProblems& operator=(const HeardAssetProblems&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // Only those placed in the file.
  std::vector<std::string> PlacedIn(std::string_view file) const {
    std::vector<std::string> placed;
    for (const std::string& line : lines_) {
      if (line.starts_with(std::string(file) + ":")) {
        placed.push_back(line);
      }
    }
    return placed;
  }

 private:
  std::vector<std::string> lines_;
  AssetProblemListener previous_;
};
