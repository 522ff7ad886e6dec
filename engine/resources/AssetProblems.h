#pragma once

// What the game asked for and did not get: a file that neither the archives
// nor (for the loose files) the game folder hold, a file it cannot read, an
// interface text that the table lacks, a font that no face has (it is drawn in
// a default face), a conversation that the dialogue file lacks, a line of a
// file of lines that its reader cannot take as it stands, or other data that a
// reader takes only with its fallback (a scene's record, a row a table lacks).
// The loaders report it here beside their trace lines, and the data check
// listens. Asking only whether a file is there (the splash pictures, the end of
// a frame sequence) is no request and is not reported.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

enum class AssetProblem {
  kMissingFile,
  kUnreadableFile,
  kMissingText,
  kMissingFont,
  kMissingConversation,
  kBadLine,
  kBadData,
};

// Where in a file of lines (a table, a script) a problem was found.
struct AssetPlace {
  std::u16string_view file;
  // From 1; a table's header is line 1.
  size_t line = 0;
};

using AssetProblemListener =
    std::function<void(AssetProblem problem, std::u16string_view what, const std::optional<AssetPlace>& place)>;

// The listener hears every later report; returns the one it replaces.
AssetProblemListener SetAssetProblemListener(AssetProblemListener listener);
// what: the file's path, the interface text's key, the font's family, the
// conversation's id, or for a bad line or bad data what is wrong with it.
// place: the line the problem lies in, for problems found in a file of lines.
void ReportAssetProblem(AssetProblem problem, std::u16string_view what,
                        const std::optional<AssetPlace>& place = std::nullopt);
