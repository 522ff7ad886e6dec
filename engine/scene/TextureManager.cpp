#include "engine/scene/TextureManager.h"

#include <algorithm>

#include "engine/resources/WideText.h"

CTextureManager* gTextureManager = nullptr;

CTextureManager::CTextureManager() { gTextureManager = this; }

CTextureManager::~CTextureManager() {
  entries_.clear();
  if (gTextureManager == this) {
    gTextureManager = nullptr;
  }
}

TileBlock* CTextureManager::Acquire(std::u16string_view fileName) {
  for (Entry& entry : entries_) {
    if (EqualsNoCase(entry.fileName, fileName)) {
      ++entry.references;
      return entry.block.get();
    }
  }
  entries_.push_back({std::make_unique<TileBlock>(), std::u16string(fileName), 1});
  return entries_.back().block.get();
}

void CTextureManager::Release(const TileBlock* block) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [block](const Entry& entry) { return entry.block.get() == block; });
  if (found != entries_.end() && --found->references == 0) {
    entries_.erase(found);
  }
}
