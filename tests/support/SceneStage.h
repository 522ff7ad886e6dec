#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/scene/TextureManager.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "platform/Renderer.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempDir.h"

// What scene tests run on: a headless renderer handed to the engine, the
// device's texture limit, the texture cache, the variable store and the event
// engine, and data archives written from entries. Everything is put back when
// the stage goes.
class SceneStage {
 public:
  explicit SceneStage(int maxTextureSide = 2048);
  SceneStage(const SceneStage&) = delete;
  SceneStage& operator=(const SceneStage&) = delete;

  // Writes one archive per top-level folder of the entries' paths and opens them.
  void SetArchives(const ArchiveEntries& entries);
  // Serves the archives of another data folder.
  void OpenArchives(const std::filesystem::path& dataFolder);

  platform::IRenderer& Renderer() { return *renderer_; }
  CTextureManager& Textures() { return textures_; }
  CEventManager& Events() { return events_; }
  const TempDir& Folder() const { return folder_; }

 private:
  TempDir folder_;
  std::unique_ptr<platform::IRenderer> renderer_;
  ScopedPlatform platform_;
  std::unique_ptr<CArchiveManager> archives_;
  CVariableStore store_;
  CEventManager events_;
  CTextureManager textures_;
};
