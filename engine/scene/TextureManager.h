#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Image.h"
#include "platform/Renderer.h"

// The textures of one image file, shared by every object that shows it: square
// tiles of one edge, row by row and left to right; a tile at the right or
// bottom edge holds its part of the image in its top-left corner.
struct TileBlock {
  static constexpr size_t kMaxTiles = 16;

  std::array<std::unique_ptr<platform::ITexture>, kMaxTiles> textures;
  // Textures made, in slot order.
  std::int16_t count = 0;
  std::int16_t columns = 0;
  std::int16_t rows = 0;
  // The edge the tiles were cut with, so a later user draws with the same one.
  std::uint16_t edge = 0;
  // The image's size and pixel format, so a later user need not read its file again.
  platform::ImageInfo info;
};

// The texture cache: one block per file name (in any letter case), counted by
// references and freed with its last user.
class CTextureManager {
 public:
  CTextureManager();
  virtual ~CTextureManager();
  CTextureManager(const CTextureManager&) = delete;
  CTextureManager& operator=(const CTextureManager&) = delete;

  // The block of that file with one more reference; a file not seen yet gets a
  // new, empty block for the caller to fill.
  TileBlock* Acquire(std::u16string_view fileName);
  // Drops a reference; the last one frees the block and its textures. A block
  // that is not in the cache is ignored.
  void Release(const TileBlock* block);

  size_t EntryCount() const { return entries_.size(); }
  // The files cached, each once, by their names with A to Z folded, in no order.
  std::vector<std::u16string> FileNames() const;

 private:
  struct Entry {
    std::unique_ptr<TileBlock> block;
    size_t references = 0;
  };

  // By the file name with A to Z folded, so that neither finding a file's
  // block nor letting one go walks the whole cache.
  std::unordered_map<std::u16string, Entry> entries_;
  std::unordered_map<const TileBlock*, std::u16string> keys_;
};

extern CTextureManager* gTextureManager;
