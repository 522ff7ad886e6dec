#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Tags.h"
#include "engine/scene/TextureManager.h"

// The scene object that shows one image file (PNG, JPEG or TGA, from the
// archives or else a loose file), cut into square tiles that it shares with
// every other object showing the same file, drawn with the object's position,
// rotation, scale, tint and alpha, and optionally scrolling without end.
class C2DObject : public CSceneObject {
 public:
  static constexpr std::uint16_t kNoScroll = 0;
  static constexpr std::uint16_t kScrollLeft = 1;
  static constexpr std::uint16_t kScrollRight = 2;
  static constexpr std::uint16_t kScrollUp = 3;
  static constexpr std::uint16_t kScrollDown = 4;
  // Filters: 0 none, 1 point, 2 bilinear.
  static constexpr std::uint16_t kBilinearFilter = 2;
  static constexpr std::uint16_t kSmallestTileEdge = 32;
  // Where hot spots and paths stand (the middle of the screen, in front) until a record places them.
  static constexpr platform::Vector3 kUnplacedPosition{400.0f, 300.0f, 5000.0f};

  C2DObject() : C2DObject(k2DObjectTag) {}
  ~C2DObject() override;

  // Stores the name and loads that image in place of the previous one.
  bool Load(std::u16string_view name) override;
  void Render() override;
  // The fade, then the scrolling.
  void Update(float dt) override;
  // The image rectangle and, for an exact test of a one-tile ARGB image, the texel's alpha.
  bool HitTest(std::int16_t x, std::int16_t y, bool pixelExact, bool visibleOnly) override;
  // The image goes on scrolling from where it was dropped.
  void EndDrag(std::int16_t x, std::int16_t y) override;
  void CopyFrom(const CSceneObject& other) override;
  // 'SPRT': scrolling, filter and rotation.
  void VisitSubRecords(RecordVisitor& visitor) override;

  // Takes the image's size and pixel format from its block; only a block new
  // to the cache reads the file.
  virtual bool LoadImage(std::u16string_view path);
  // Lets the image go, and its size and pixel format with it.
  virtual void ReleaseImage();

  // The smallest power of two from 32 up that covers the larger side, capped by the device's limits.
  static std::uint16_t ComputeTileSize(int width, int height, int maxWidth, int maxHeight);
  // Decodes the file and cuts it into the block's textures; the block keeps
  // the image's size, pixel format and edge. Without a renderer it learns only the size.
  static bool LoadTiles(TileBlock& block, std::u16string_view path);
  // Whether an image file of that path is there to load: in the archives, else beside the program.
  static bool ImageFileExists(std::u16string_view path);

  const TileBlock* Tiles() const { return tileBlock_; }
  // Whether the image drawn now has any tiles to draw.
  bool HasTiles() const { return tileBlock_ != nullptr && tileBlock_->count > 0; }
  std::uint16_t TileEdge() const { return tileEdge_; }
  // Whether the file holds 8-bit ARGB itself (what the texel test needs).
  bool IsA8R8G8B8() const { return isA8R8G8B8_; }

  std::uint16_t scrollDirection = kNoScroll;
  // The image moves speed x 0.05 pixels a second.
  float scrollSpeed = 1000.0f;
  // Movement not yet applied as whole pixels.
  float scrollRemainder = 0.0f;
  std::uint16_t filter = 1;
  // Where a scrolling image is drawn.
  platform::Vector3 scrollOrigin;
  // The fourth 'SPRT' field: kept, with no behaviour.
  std::uint16_t keptSpriteSetting = 0;

 protected:
  explicit C2DObject(std::uint32_t typeTag);

  // The size, pixel format and tile edge of the block's image; an animation's
  // frames all take the first frame's, wherever their blocks were cut.
  void TakeImageOf(const TileBlock& block);

  // The image drawn now; an animation switches it between its frames.
  TileBlock* tileBlock_ = nullptr;

 private:
  void Scroll(int pixels);
  void DrawTiles(platform::IRenderer& renderer, const platform::Vector3& at, const platform::Vector3& centre,
                 std::uint32_t colour);

  std::uint16_t tileEdge_ = kSmallestTileEdge;
  bool isA8R8G8B8_ = false;
};

// A shown image object of that file; one whose file did not load draws nothing.
std::unique_ptr<C2DObject> MakeImage(std::u16string_view path);
