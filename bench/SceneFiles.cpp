/*
 * Builds scene text and the matching sprite files from nothing but an object count. Both sides
 * number the sprites through DistinctSprites and SpritePath, so every name in the text has its
 * file when both get the same count.
 */
#include "bench/SceneFiles.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "bench/ImageFiles.h"
#include "engine/resources/WideText.h"
#include "tools/lib/SceneText.h"

namespace {

// Integer division rounds the shared third down: 100 objects give 67 sprites, 300 give 200.
int DistinctSprites(int objects) { return objects - objects / 3; }

std::string SpritePath(int sprite) { return "scenes\\sprites\\sprite" + std::to_string(sprite) + ".png"; }

// Sixteen pictures, encoded once per run of the program (encoding is not what
// is measured), serve every sprite: the cache tells files apart by name.
const std::vector<std::uint8_t>& SpritePng(int sprite) {
  static std::map<int, std::vector<std::uint8_t>> pictures;
  const int picture = sprite % 16;
  auto& bytes = pictures[picture];
  // Empty means not yet encoded. Sprites 2 and 18 share picture 2.
  if (bytes.empty()) {
    bytes = EncodePng(kSpriteSide, kSpriteSide,
                      PaintedPixels(kSpriteSide, kSpriteSide, static_cast<std::uint32_t>(picture * 23), true));
  }
  return bytes;
}

}  // namespace

std::string SpriteObjectsText(int objects) {
  std::string text;
  const int distinct = DistinctSprites(objects);
  for (int i = 0; i < objects; ++i) {
    // With 300 objects, object 200 wraps round to sprite 0. Object 20 lands at x 164, y 20, z 20.
    text += "object 2DOB\n  name " + SpritePath(i % distinct) + "\n  x " + std::to_string(i * 53 % 896) + "\n  y " +
            std::to_string(i * 97 % 640) + "\n  z " + std::to_string(i * 31 % 100) + "\nend\n";
  }
  return text;
}

void AddSprites(int objects, ArchiveEntries& entries) {
  for (int sprite = 0; sprite < DistinctSprites(objects); ++sprite) {
    entries.push_back({FromUtf8(SpritePath(sprite)), SpritePng(sprite)});
  }
}

std::vector<std::uint8_t> SceneFile(std::string_view sceneName, const std::string& objectsText) {
  return CompileSceneText("scene " + std::string(sceneName) + "\npuzzle bench\n" + objectsText);
}
