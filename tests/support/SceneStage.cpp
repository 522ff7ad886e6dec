#include "tests/support/SceneStage.h"

#include <map>
#include <string>

#include "engine/resources/WideText.h"
#include "platform/Platform.h"
#include "tests/support/ImageWriter.h"

SceneStage::SceneStage(int maxTextureSide)
    : renderer_(platform::CreateHeadlessRenderer()), platform_(renderer_.get(), gPlatform.fonts, maxTextureSide) {}

void SceneStage::SetArchives(const ArchiveEntries& entries) {
  std::map<std::string, ArchiveEntries> byFolder;
  for (const auto& entry : entries) {
    const std::string path = ToUtf8(entry.first);
    byFolder[path.substr(0, path.find('\\'))].push_back(entry);
  }
  for (const auto& [folder, folderEntries] : byFolder) {
    WriteArchive(folder_, folder, folderEntries);
  }
  OpenArchives(folder_ / "data");
}

void SceneStage::OpenArchives(const std::filesystem::path& dataFolder) {
  archives_.reset();
  archives_ = std::make_unique<CArchiveManager>(dataFolder);
}
