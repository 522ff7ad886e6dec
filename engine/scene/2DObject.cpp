/*
 * Turns an image file into square textures and draws, scrolls and hit-tests them as one scene
 * object. Load releases the old block, then LoadImage acquires one from gTextureManager and runs
 * LoadTiles only when that block holds no textures. LoadTiles reads the bytes, picks a tile edge,
 * cuts the pixels and hands each tile to the renderer. The object keeps its own copy of the
 * block's size, format and edge until ReleaseImage clears the size and format. Update moves
 * scrollOrigin, which Render uses in place of position while a scroll direction is set; HitTest
 * goes by position throughout.
 */
#include "engine/scene/2DObject.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/LooseFiles.h"
#include "engine/resources/Numeric.h"
#include "engine/scene/Tags.h"
#include "platform/Image.h"
#include "platform/PixelBuffer.h"
#include "platform/Renderer.h"

namespace {

// At the default scrollSpeed of 1000 this gives 50 pixels for a dt of 1.
constexpr float kScrollPixelsPerSpeed = 0.05f;

// The file's bytes from the archives, else from the loose file beside the program.
std::optional<std::vector<std::uint8_t>> ImageBytes(std::u16string_view path) {
  // An archived file wins over a loose one of the same path; a failed archive read falls through
  // to the loose file.
  if (gArchiveManager != nullptr) {
    if (auto bytes = gArchiveManager->ReadFile(path)) {
      return bytes;
    }
  }
  return ReadLooseFile(path);
}

// Zeroes what the tile's part of the picture leaves uncovered: the texels
// right of it in its rows and every row below it, so each texel of a tile is
// written once.
void ClearAroundPicture(std::span<std::uint32_t> texels, std::size_t edge, std::size_t width, std::size_t height) {
  // Width and height must not exceed edge: the unsigned edge - width would wrap round to a huge
  // count. With edge 256 and width 200, each picture row gets 56 zeroes after it.
  for (std::size_t y = 0; y < height; ++y) {
    std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(y * edge + width), edge - width, 0u);
  }
  std::fill(texels.begin() + static_cast<std::ptrdiff_t>(height * edge), texels.end(), 0u);
}

// The pixels of the block's tiles, row by row and left to right, at most as
// many as a block holds; nothing when the picture cannot be decoded. A picture
// of one tile is decoded straight into the tile's texels; a larger one is
// decoded whole and cut.
std::optional<std::vector<platform::PixelBuffer>> CutTiles(std::span<const std::uint8_t> bytes,
                                                           const TileBlock& block) {
  const auto edge = static_cast<std::size_t>(block.edge);
  const auto width = static_cast<std::size_t>(block.info.width);
  const auto height = static_cast<std::size_t>(block.info.height);
  std::vector<platform::PixelBuffer> tiles;
  if (block.columns == 1 && block.rows == 1) {
    tiles.emplace_back(edge * edge);
    // The row length passed is edge, not the picture's width, so each decoded row already starts
    // where the tile's row starts.
    if (!platform::DecodeImageInto(bytes, {tiles.back().Pixels(), edge})) {
      return std::nullopt;
    }
    ClearAroundPicture(tiles.back().Pixels(), edge, width, height);
    return tiles;
  }
  platform::PixelBuffer picture(width * height);
  if (!platform::DecodeImageInto(bytes, {picture.Pixels(), width})) {
    return std::nullopt;
  }
  for (std::size_t r = 0; r < static_cast<std::size_t>(block.rows); ++r) {
    // The cap is tested before each tile, so once kMaxTiles are cut the remaining rows add
    // nothing.
    for (std::size_t c = 0; c < static_cast<std::size_t>(block.columns) && tiles.size() < TileBlock::kMaxTiles;
         ++c) {
      // The last column and row take only what is left: a picture 300 wide with edge 256 gives
      // widths of 256 and 44.
      const std::size_t tileWidth = std::min(edge, width - c * edge);
      const std::size_t tileHeight = std::min(edge, height - r * edge);
      const std::span<std::uint32_t> texels = tiles.emplace_back(edge * edge).Pixels();
      for (std::size_t y = 0; y < tileHeight; ++y) {
        // Skips whole picture rows, then the columns to the left: with edge 256 and width 300, row
        // 2 of the second tile starts at 2 * 300 + 256 = 856.
        const auto source = picture.Pixels().begin() + static_cast<std::ptrdiff_t>((r * edge + y) * width + c * edge);
        std::copy_n(source, tileWidth, texels.begin() + static_cast<std::ptrdiff_t>(y * edge));
      }
      ClearAroundPicture(texels, edge, tileWidth, tileHeight);
    }
  }
  return tiles;
}

// Widened back to 32 bits unsigned, so that shifting the alpha byte by 24 cannot run into the sign
// bit of an int.
std::uint32_t ColourByte(auto value) { return TruncateTo<std::uint8_t>(value); }

// What a loop of steps of size would leave of value once it no longer lies
// beyond the limit, computed at once so no value can keep it going.
float WrapBelow(float value, float limit, float size) {
  // The result lies above limit and at most at limit + size. With limit -100 and size 100, -130
  // becomes 0 + fmod(-130, 100) = -30. Size must not be 0, as fmod would give NaN.
  return value <= limit ? limit + size + std::fmod(value - limit - size, size) : value;
}

float WrapAbove(float value, float limit, float size) {
  // The mirror case, from limit - size up to just below limit: with limit 800 and size 100, 830
  // becomes 700 + fmod(130, 100) = 730.
  return value >= limit ? limit - size + std::fmod(value - (limit - size), size) : value;
}

}  // namespace

// The result of Load is dropped, so callers get an object even when the load fails and must ask
// HasTiles to know.
std::unique_ptr<C2DObject> MakeImage(std::u16string_view path) {
  auto image = std::make_unique<C2DObject>();
  image->Load(path);
  image->SetVisible(true);
  return image;
}

C2DObject::C2DObject(std::uint32_t typeTag) : CSceneObject(typeTag, kPositionGroup | kMaterialGroup | kEventGroup) {
  material.power = 0.0f;
}

// In a destructor the virtual call reaches this class's own ReleaseImage, so an override in a
// derived class does not run from here.
C2DObject::~C2DObject() { ReleaseImage(); }

// The old image is let go before the new one is sought, so a failed load leaves no picture behind.
// LoadImage is virtual and gets the stored name, not the argument.
bool C2DObject::Load(std::u16string_view newName) {
  CSceneObject::Load(newName);
  ReleaseImage();
  return LoadImage(name);
}

// Can be called repeatedly: the pointer is null after the first call, so one Acquire is matched by
// one Release.
void C2DObject::ReleaseImage() {
  if (tileBlock_ != nullptr && gTextureManager != nullptr) {
    gTextureManager->Release(tileBlock_);
  }
  tileBlock_ = nullptr;
  // Nothing of the image outlives it: no size to be hit over or sorted by.
  width = 0;
  height = 0;
  isA8R8G8B8_ = false;
}

void C2DObject::TakeImageOf(const TileBlock& block) {
  width = TruncateTo<std::int16_t>(block.info.width);
  height = TruncateTo<std::int16_t>(block.info.height);
  isA8R8G8B8_ = block.info.isA8R8G8B8;
  tileEdge_ = block.edge;
}

std::uint16_t C2DObject::ComputeTileSize(int imageWidth, int imageHeight, int maxWidth, int maxHeight) {
  int edge = kSmallestTileEdge;
  // Doubles until both sides fit: 300 x 200 under limits of 2048 goes 32, 64, 128, 256, 512. Under
  // limits of 256 it stops at 256 and the picture needs two columns.
  while (!(imageWidth <= edge && imageHeight <= edge) && edge < maxWidth && edge < maxHeight) {
    edge *= 2;
    // An edge past either limit falls back to the smaller limit, which need not be a power of two:
    // with both at 200, 128 doubles to 256 and ends as 200.
    if (edge > maxWidth || edge > maxHeight) {
      edge = std::min(maxWidth, maxHeight);
      break;
    }
  }
  return static_cast<std::uint16_t>(edge);
}

bool C2DObject::ImageFileExists(std::u16string_view path) {
  return (gArchiveManager != nullptr && gArchiveManager->FileExists(path)) || LooseFileExists(path);
}

bool C2DObject::LoadImage(std::u16string_view path) {
  if (gTextureManager == nullptr) {
    return false;
  }
  tileBlock_ = gTextureManager->Acquire(path);
  // A count of 0 means no textures yet, be the block new or left empty by an earlier failure, so a
  // failed file is tried again on the next load.
  if (tileBlock_->count == 0) {
    LoadTiles(*tileBlock_, path);
  }
  // Done after a failure too: without a renderer the block has no tiles but does know the size,
  // which HitTest needs.
  TakeImageOf(*tileBlock_);
  // A block that was cut only in part still draws what it has.
  return HasTiles();
}

// Expects a block with a count of 0, because textures are stored from index count upwards.
bool C2DObject::LoadTiles(TileBlock& block, std::u16string_view path) {
  const auto bytes = ImageBytes(path);
  if (!bytes) {
    ReportAssetProblem(AssetProblem::kMissingFile, path);
    DebugLog(u"Image %s not found", path);
    return false;
  }
  platform::IRenderer* renderer = gPlatform.renderer;
  if (renderer == nullptr) {
    block.info = platform::ReadImageInfo(*bytes).value_or(platform::ImageInfo{});
    DebugLog(u"Image %s: no renderer to make its tiles with", path);
    return false;
  }
  const auto info = platform::ReadImageInfo(*bytes);
  if (!info) {
    DebugLog(u"Image %s cannot be decoded", path);
    ReportAssetProblem(AssetProblem::kUnreadableFile, path);
    return false;
  }
  // The block learns the picture's layout only once its pixels are there.
  TileBlock layout;
  layout.info = *info;
  const int edge = ComputeTileSize(info->width, info->height, gMaxTextureWidth, gMaxTextureHeight);
  layout.edge = static_cast<std::uint16_t>(edge);
  // Division rounded up: 600 pixels with edge 256 need 3 columns, 512 need exactly 2.
  layout.columns = static_cast<std::int16_t>(info->width / edge + (info->width % edge != 0 ? 1 : 0));
  layout.rows = static_cast<std::int16_t>(info->height / edge + (info->height % edge != 0 ? 1 : 0));
  const int needed = layout.columns * layout.rows;
  // Too many tiles is no failure. Columns and rows keep the full layout, so tile indices stay
  // right, while CutTiles stops at the cap and DrawTiles at count.
  if (needed > static_cast<int>(TileBlock::kMaxTiles)) {
    DebugLog(u"Image %s needs %d tiles of %d pixels; only the first %d are made", path, needed, edge,
             TileBlock::kMaxTiles);
  }
  auto tiles = CutTiles(*bytes, layout);
  if (!tiles) {
    DebugLog(u"Image %s cannot be decoded", path);
    ReportAssetProblem(AssetProblem::kUnreadableFile, path);
    return false;
  }
  block.info = layout.info;
  block.edge = layout.edge;
  block.columns = layout.columns;
  block.rows = layout.rows;
  for (platform::PixelBuffer& tile : *tiles) {
    auto texture = renderer->AdoptTexture(edge, edge, std::move(tile));
    // Tiles made before the failure stay in the block and are counted, so LoadImage can still
    // report success.
    if (!texture) {
      DebugLog(u"Image %s: tile %d could not be made", path, block.count);
      return false;
    }
    // The count rises only after the texture is stored, so DrawTiles can trust each index below
    // it.
    block.textures[static_cast<size_t>(block.count)] = std::move(texture);
    ++block.count;
  }
  return true;
}

void C2DObject::Update(float dt) {
  CSceneObject::Update(dt);
  if (scrollDirection == kNoScroll) {
    return;
  }
  // Fractions are carried over between calls: at speed 1000 and dt 0.016 each call adds 0.8, so
  // the first moves nothing and the second reaches 1.6, moves 1 pixel and keeps 0.6.
  scrollRemainder += dt * scrollSpeed * kScrollPixelsPerSpeed;
  const int pixels = TruncateTo<int>(scrollRemainder);
  if (pixels > 0) {
    Scroll(pixels);
  }
  scrollRemainder -= static_cast<float>(pixels);
}

void C2DObject::Scroll(int pixels) {
  // An image without a size would wrap for ever.
  if (width <= 0 || height <= 0) {
    return;
  }
  const float w = width;
  const float h = height;
  const float n = static_cast<float>(pixels);
  switch (scrollDirection) {
    case kScrollLeft:
      // Wraps by one image width once the image has passed wholly off the left. Render's copy
      // stood at x + width, just where the image now lands, so the jump does not show.
      scrollOrigin.x = WrapBelow(scrollOrigin.x - n, -w, w);
      break;
    case kScrollRight:
      // Here the wrap waits for the right edge of the logical screen; the image then lands where
      // its copy at x - width stood.
      scrollOrigin.x = WrapAbove(scrollOrigin.x + n, static_cast<float>(platform::kLogicalWidth), w);
      break;
    case kScrollUp:
      scrollOrigin.y = WrapBelow(scrollOrigin.y - n, -h, h);
      break;
    case kScrollDown:
      scrollOrigin.y = WrapAbove(scrollOrigin.y + n, static_cast<float>(platform::kLogicalHeight), h);
      break;
    default:
      break;
  }
}

void C2DObject::Render() {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (!IsVisible() || renderer == nullptr || !HasTiles() || !tileBlock_->textures[0]) {
    return;
  }
  const bool scrolling = scrollDirection != kNoScroll;
  const platform::Vector3 at = scrolling ? scrollOrigin : position;
  // Packed as ARGB. The diffuse channels are scaled from 0..1 to bytes, alpha is taken as it is:
  // alpha 255 with diffuse 1, 0.5, 0 gives 0xFFFF7F00.
  const std::uint32_t colour = ColourByte(alpha) << 24 | ColourByte(material.diffuse.r * 255.0f) << 16 |
                               ColourByte(material.diffuse.g * 255.0f) << 8 | ColourByte(material.diffuse.b * 255.0f);
  DrawTiles(*renderer, at, rotationCentre, colour);
  if (!scrolling) {
    return;
  }
  // The copy that fills the gap the scrolling leaves, turned about its own corner.
  platform::Vector3 copy = at;
  // The copy sits on the side the image moves away from: scrolling left at x -30 with width 100,
  // it starts at 70. The offset is the unscaled size, the same one Scroll wraps by; the two must
  // agree.
  switch (scrollDirection) {
    case kScrollLeft:
      copy.x += width;
      break;
    case kScrollRight:
      copy.x -= width;
      break;
    case kScrollUp:
      copy.y += height;
      break;
    default:
      copy.y -= height;
      break;
  }
  DrawTiles(*renderer, copy, {}, colour);
}

// Reads tileBlock_ unchecked; Render has made sure that it holds tiles.
void C2DObject::DrawTiles(platform::IRenderer& renderer, const platform::Vector3& at,
                          const platform::Vector3& centre, std::uint32_t colour) {
  const platform::Filter sampling = filter == kBilinearFilter ? platform::Filter::Linear : platform::Filter::Nearest;
  platform::Transformation transformation;
  transformation.scaling = scale;
  transformation.rotationCentre = centre;
  transformation.rotation = platform::QuaternionRotationYawPitchRoll(rotation.yaw, rotation.pitch, rotation.roll);
  const float edge = tileEdge_;
  for (int r = 0; r < tileBlock_->rows; ++r) {
    for (int c = 0; c < tileBlock_->columns; ++c) {
      // Row by row, the order in which CutTiles made the tiles. The first index at or past count
      // ends the drawing, since later ones are higher still.
      const size_t index = static_cast<size_t>(r) * static_cast<size_t>(tileBlock_->columns) + static_cast<size_t>(c);
      if (index >= static_cast<size_t>(tileBlock_->count)) {
        return;
      }
      // Each tile is scaled about its own corner; the tiles stay edge pixels apart.
      transformation.translation = {at.x + static_cast<float>(c) * edge, at.y + static_cast<float>(r) * edge, at.z};
      renderer.DrawQuad(*tileBlock_->textures[index], platform::MatrixTransformation(transformation), colour,
                        platform::BlendMode::Alpha, sampling);
    }
  }
}

bool C2DObject::HitTest(std::int16_t x, std::int16_t y, bool pixelExact, bool visibleOnly) {
  if (visibleOnly && !IsVisible()) {
    return false;
  }
  // Nothing is drawn at a scale of 0, so nothing is hit there.
  if (scale.x == 0.0f || scale.y == 0.0f) {
    return false;
  }
  const bool oneTile = tileBlock_ != nullptr && tileBlock_->columns == 1 && tileBlock_->rows == 1;
  const double left = TruncateTo<int>(position.x);
  const double top = TruncateTo<int>(position.y);
  double right = left + width;
  double bottom = top + height;
  // Scale stretches the rectangle only for a single tile, as several tiles keep their unscaled
  // spacing. With left 10, width 100 and scale 0.5, right is 60: x 59 hits, x 60 does not.
  if (oneTile) {
    right = left + width * static_cast<double>(scale.x);
    bottom = top + height * static_cast<double>(scale.y);
  }
  if (!(x >= left && x < right && y >= top && y < bottom) || tileBlock_ == nullptr) {
    return false;
  }
  // In these cases there is no single texel to ask for or none is wanted, so the rectangle's
  // answer stands.
  if (scrollDirection != kNoScroll || !pixelExact || !isA8R8G8B8_ || !oneTile || tileBlock_->count == 0 ||
      !tileBlock_->textures[0]) {
    return true;
  }
  platform::Vector2 point{static_cast<float>(x), static_cast<float>(y)};
  if (rotation.roll != 0.0f) {
    // Turned back about the rotation centre, placed at the object's position.
    const float cx = position.x + rotationCentre.x;
    const float cy = position.y + rotationCentre.y;
    // Applied from left to right: the centre moves to the origin, the roll is undone, and the
    // centre moves back.
    const platform::Matrix4 back = platform::MatrixTranslation(-cx, -cy, 0.0f) *
                                   platform::MatrixRotationZ(-rotation.roll) *
                                   platform::MatrixTranslation(cx, cy, 0.0f);
    point = platform::Vec2TransformCoord(point, back);
  }
  // Undoes position and scale to reach texels: x 50 with position 10 and scale 2 gives u 20. The
  // early return for a scale of 0 keeps this from dividing by zero.
  const double u = static_cast<double>(point.x - position.x) / static_cast<double>(scale.x);
  const double v = static_cast<double>(point.y - position.y) / static_cast<double>(scale.y);
  const platform::ITexture& texture = *tileBlock_->textures[0];
  // Written as a negated condition so that a NaN also counts as a miss. The bounds are the
  // texture's; the cleared texels around the picture have alpha 0 and miss below.
  if (!(u >= 0.0 && v >= 0.0 && u < texture.Width() && v < texture.Height())) {
    return false;
  }
  const size_t texel = static_cast<size_t>(TruncateTo<int>(v)) * static_cast<size_t>(texture.Width()) +
                       static_cast<size_t>(TruncateTo<int>(u));
  const auto pixels = texture.Pixels();
  // The top byte is alpha, and even the faintest nonzero value counts as a hit.
  return texel < pixels.size() && (pixels[texel] >> 24) != 0;
}

void C2DObject::EndDrag(std::int16_t x, std::int16_t y) {
  CSceneObject::EndDrag(x, y);
  scrollOrigin = position;
}

// The tile block is not copied here, because each held pointer is released once and needs an
// Acquire of its own. A source of another class gives only the base settings.
void C2DObject::CopyFrom(const CSceneObject& other) {
  CSceneObject::CopyFrom(other);
  if (const auto* image = dynamic_cast<const C2DObject*>(&other)) {
    scrollDirection = image->scrollDirection;
    scrollSpeed = image->scrollSpeed;
    filter = image->filter;
  }
  scrollOrigin = position;
}

void C2DObject::VisitSubRecords(RecordVisitor& visitor) {
  // Images take their rotation from here: their class flags leave it out of the base record.
  visitor.SubRecord(
      kSpriteRecordTag, CountRule::kCounted,
      [this](RecordVisitor& fields) {
        // The calls follow the order of the record's fields, so keptSpriteSetting has to stay
        // fourth.
        fields.Field("scrollDirection", scrollDirection);
        fields.Field("scrollSpeed", scrollSpeed);
        fields.Field("filter", filter);
        fields.Field("keptSpriteSetting", keptSpriteSetting);
        fields.Field("yaw", rotation.yaw);
        fields.Field("pitch", rotation.pitch);
        fields.Field("roll", rotation.roll);
      },
      [this] { scrollOrigin = position; });
}
