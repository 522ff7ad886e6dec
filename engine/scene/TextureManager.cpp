/*
 * Shares image blocks through two maps that change together: folded name to counted block, and
 * block address back to name. Acquiring "A.png" and then "a.PNG" gives the same block with two
 * references, so it takes two releases to free it.
 */
#include "engine/scene/TextureManager.h"

#include "engine/resources/WideText.h"

CTextureManager* gTextureManager = nullptr;

CTextureManager::CTextureManager() { gTextureManager = this; }

CTextureManager::~CTextureManager() {
  entries_.clear();
  // A manager created later has taken the global over, and then it is left alone.
  if (gTextureManager == this) {
    gTextureManager = nullptr;
  }
}

TileBlock* CTextureManager::Acquire(std::u16string_view fileName) {
  std::u16string key = FoldAZ(fileName);
  auto [found, added] = entries_.try_emplace(key);
  Entry& entry = found->second;
  if (added) {
    entry.block = std::make_unique<TileBlock>();
    keys_.emplace(entry.block.get(), std::move(key));
  }
  ++entry.references;
  return entry.block.get();
}

void CTextureManager::Release(const TileBlock* block) {
  const auto key = keys_.find(block);
  if (key == keys_.end()) {
    return;
  }
  const auto found = entries_.find(key->second);
  if (--found->second.references == 0) {
    entries_.erase(found);
    keys_.erase(key);
  }
}

std::vector<std::u16string> CTextureManager::FileNames() const {
  std::vector<std::u16string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) {
    names.push_back(name);
  }
  return names;
}
