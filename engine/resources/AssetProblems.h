#pragma once

// What the game asked for and did not get: a file that neither the archives
// nor (for the loose files) the game folder hold, a file it cannot read, an
// interface text that the table lacks, or a conversation that the dialogue
// file lacks. The loaders report it here beside their trace lines, and the
// data check listens. Asking only whether a file is there (the splash
// pictures, the end of a frame sequence) is no request and is not reported.

#include <functional>
#include <string_view>

enum class AssetProblem { kMissingFile, kUnreadableFile, kMissingText, kMissingConversation };

using AssetProblemListener = std::function<void(AssetProblem problem, std::u16string_view what)>;

// The listener hears every later report; returns the one it replaces.
AssetProblemListener SetAssetProblemListener(AssetProblemListener listener);
// what: the file's path, the interface text's key or the conversation's id.
void ReportAssetProblem(AssetProblem problem, std::u16string_view what);
