/*
 * Builds the stage around a headless renderer and swaps archive managers as tests supply data.
 */
#include "tests/support/SceneStage.h"

#include "platform/Platform.h"

SceneStage::SceneStage(int maxTextureSide)
    : renderer_(platform::CreateHeadlessRenderer()), platform_(renderer_.get(), gPlatform.fonts, maxTextureSide) {}

void SceneStage::SetArchives(const ArchiveEntries& entries) {
  WriteArchivesByFolder(folder_, entries);
  OpenArchives(folder_ / "data");
}

void SceneStage::OpenArchives(const std::filesystem::path& dataFolder) {
  // Destroys the old manager first; assignment alone would build the new one beside it.
  archives_.reset();
  archives_ = std::make_unique<CArchiveManager>(dataFolder);
}
