/*
 * Prepares what the town's readers start from. The token map and the pictures are each made by a
 * static initialiser on first use, while an opened text is built anew for each call. Finding the
 * pictures takes a trial run: a town is built and dropped, and the paths it missed become stage
 * files, then loaded images.
 */
#include "fuzz/support/TownInput.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DObject.h"
#include "fuzz/support/FuzzStage.h"
#include "tests/support/ImageWriter.h"
#include "town/Quillhaven.h"

const TokenMap& TownVocabulary() {
  static const TokenMap vocabulary = [] {
    TokenMap built;
    BuildTokenMap(built);
    return built;
  }();
  return vocabulary;
}

ArchiveFile OpenedText(std::span<const std::uint8_t> bytes) {
  ArchiveFile file(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  char16_t mark = 0;
  file.ReadValue(mark);
  return file;
}

namespace {

bool IsPicturePath(std::u16string_view path) {
  for (const std::u16string_view extension : {u".png", u".jpg", u".tga"}) {
    // The length test comes first because the subtraction would wrap for a path shorter than the
    // extension.
    if (path.size() >= extension.size() && EqualsNoCase(path.substr(path.size() - extension.size()), extension)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void KeepTownPictures() {
  static const bool done = [] {
    FuzzStage& stage = FuzzStage::Get();
    std::set<std::u16string> missing;
    // The listener holds a reference to the local set, so the previous one must be put back before
    // this initialiser returns.
    const AssetProblemListener previous = SetAssetProblemListener(
        [&missing](AssetProblem problem, std::u16string_view what, const std::optional<AssetPlace>&) {
          if (problem == AssetProblem::kMissingFile && IsPicturePath(what)) {
            missing.emplace(what);
          }
        });
    stage.Begin();
    { const auto town = std::make_unique<CQuillhaven>(); }
    stage.End();
    SetAssetProblemListener(previous);

    ArchiveEntries pictures;
    const std::vector<std::uint32_t> texel(1, 0u);
    for (const std::u16string& path : missing) {
      pictures.emplace_back(path, WriteTga(1, 1, texel, 32, TgaOrigin::TopDown, false));
    }
    stage.AddStageFiles(pictures);
    // Never destroyed, as the stage is not: each holds its picture in the cache.
    static auto* kept = new std::vector<std::unique_ptr<C2DObject>>;
    // Runs after AddStageFiles, so that the archives already hold each path when its image is
    // made.
    for (const std::u16string& path : missing) {
      kept->push_back(MakeImage(path));
    }
    return true;
  }();
  static_cast<void>(done);
}
