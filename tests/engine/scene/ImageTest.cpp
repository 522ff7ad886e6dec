#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/TextureManager.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStage.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;

// Every pixel tells where it came from: x in bits 12 and up, y below.
std::uint32_t Marked(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x) << 12 | static_cast<std::uint32_t>(y); }

std::vector<std::uint8_t> MarkedPng(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(Marked(x, y));
    }
  }
  return WritePng(width, height, pixels, PngKind::Rgba);
}

std::uint32_t Texel(const TileBlock& block, int tile, int x, int y) {
  const auto& texture = *block.textures[static_cast<size_t>(tile)];
  return texture.Pixels()[static_cast<size_t>(y * texture.Width() + x)];
}

std::unique_ptr<C2DObject> Image(std::u16string_view path, float x = 0, float y = 0) {
  auto image = std::make_unique<C2DObject>();
  image->position = {x, y, 0};
  image->Load(path);
  image->SetVisible(true);
  return image;
}

TEST(TileSize, SmallestPowerOfTwoUpToTheDeviceLimit) {
  const struct {
    int width, height, maxWidth, maxHeight, edge;
  } kCases[] = {
      {300, 200, 256, 256, 256},    {100, 60, 2048, 2048, 128}, {1024, 768, 2048, 2048, 1024},
      {20, 20, 256, 256, 32},       {32, 33, 256, 256, 64},     {5000, 10, 2048, 2048, 2048},
      {300, 200, 256, 128, 128},    {40, 40, 48, 48, 48},       {0, 0, 256, 256, 32},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(C2DObject::ComputeTileSize(c.width, c.height, c.maxWidth, c.maxHeight), c.edge)
        << c.width << "x" << c.height << " at most " << c.maxWidth << "x" << c.maxHeight;
  }
}

TEST(Tiles, AWideImageIsCutIntoTilesWithTransparentPadding) {
  SceneStage stage(256);
  stage.SetArchives({{u"scenes\\wide.png", MarkedPng(300, 200)}});
  const auto image = Image(u"scenes\\wide.png", 10, 20);
  const TileBlock* block = image->Tiles();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(image->width, 300);
  EXPECT_EQ(image->height, 200);
  EXPECT_EQ(image->TileEdge(), 256);
  EXPECT_EQ(block->count, 2);
  EXPECT_EQ(block->columns, 2);
  EXPECT_EQ(block->rows, 1);
  EXPECT_EQ(Texel(*block, 0, 255, 199), Marked(255, 199));
  EXPECT_EQ(Texel(*block, 1, 0, 0), Marked(256, 0));
  EXPECT_EQ(Texel(*block, 1, 43, 199), Marked(299, 199));
  EXPECT_EQ(Texel(*block, 1, 44, 0), 0u);
  EXPECT_EQ(Texel(*block, 0, 0, 200), 0u);

  stage.Renderer().Clear(kBlack);
  image->Render();
  const auto frame = stage.Renderer().ReadPixels();
  for (const auto& [x, y] : {std::pair{0, 0}, {255, 0}, {256, 0}, {299, 199}, {128, 100}}) {
    EXPECT_EQ(frame.At(10 + x, 20 + y), Marked(x, y)) << x << "," << y;
  }
  EXPECT_EQ(frame.At(310, 20), kBlack);
  EXPECT_EQ(frame.At(10, 220), kBlack);
  EXPECT_EQ(frame.At(9, 20), kBlack);
}

TEST(Tiles, NamesInAnyCaseShareOneBlockUntilTheLastRelease) {
  SceneStage stage(256);
  stage.SetArchives({{u"scenes\\shared.png", MarkedPng(300, 40)}});
  auto first = Image(u"scenes\\shared.png");
  // A later user takes the edge the block was cut with, whatever the device says now.
  gMaxTextureWidth = gMaxTextureHeight = 2048;
  auto second = Image(u"SCENES\\Shared.PNG");
  EXPECT_EQ(first->Tiles(), second->Tiles());
  EXPECT_EQ(second->TileEdge(), 256);
  EXPECT_EQ(stage.Textures().EntryCount(), 1u);
  first.reset();
  EXPECT_EQ(stage.Textures().EntryCount(), 1u);
  EXPECT_EQ(second->Tiles()->count, 2);
  second.reset();
  EXPECT_EQ(stage.Textures().EntryCount(), 0u);
}

TEST(Tiles, MissingFilesLoadNothingAndLargeImagesArePartlyCut) {
  SceneStage stage(128);
  stage.SetArchives({{u"scenes\\huge.png", SolidPng(600, 600, 0xFF00FF00)}, {u"scenes\\bad.png", Bytes("no")}});
  LogCapture log;
  auto missing = std::make_unique<C2DObject>();
  EXPECT_FALSE(missing->Load(u"scenes\\none.png"));
  EXPECT_FALSE(missing->Load(u"scenes\\bad.png"));
  missing->SetVisible(true);
  missing->Render();  // draws nothing, and does not fall over
  auto huge = std::make_unique<C2DObject>();
  EXPECT_TRUE(huge->Load(u"scenes\\huge.png"));
  EXPECT_EQ(huge->Tiles()->count, 16);
  EXPECT_EQ(huge->Tiles()->columns, 5);
  EXPECT_TRUE(log.Contains("needs 25 tiles"));
  stage.Renderer().Clear(kBlack);
  huge->SetVisible(true);
  huge->Render();
  const auto frame = stage.Renderer().ReadPixels();
  EXPECT_EQ(frame.At(599, 300), 0xFF00FF00u);  // the third row's first tile was made...
  EXPECT_EQ(frame.At(200, 599), kBlack);       // ...the fifth row's were not
}

// A load that fails keeps nothing of the image before it: no size to be hit
// over or sorted by, no pixel format.
TEST(Tiles, AFailedLoadForgetsTheEarlierImage) {
  SceneStage stage;
  std::vector<std::uint8_t> truncated = SolidPng(8, 8, 0xFFFFFFFF);
  truncated.resize(truncated.size() / 2);  // the header says 8 x 8, the pixels are not there
  stage.SetArchives({{u"scenes\\sign.png", SolidPng(40, 30, 0xFFFFFFFF)},
                     {u"scenes\\bad.png", Bytes("no")},
                     {u"scenes\\cut.png", truncated}});
  for (const std::u16string_view failing : {u"scenes\\none.png", u"scenes\\bad.png", u"scenes\\cut.png"}) {
    SCOPED_TRACE(ToUtf8(failing));
    auto image = Image(u"scenes\\sign.png", 10, 10);
    ASSERT_EQ(image->width, 40);
    ASSERT_TRUE(image->IsA8R8G8B8());
    ASSERT_TRUE(image->HitTest(20, 20, false, false));
    EXPECT_FALSE(image->Load(failing));
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->height, 0);
    EXPECT_FALSE(image->IsA8R8G8B8());
    EXPECT_FALSE(image->HitTest(20, 20, false, false));
  }
}

// A later user of a cached image takes its size and format from the block:
// the file is not read again, and need not even be there any more.
TEST(Tiles, ACachedImageGivesItsSizeWithoutItsFile) {
  SceneStage stage;
  stage.SetArchives({{u"scenes\\sign.png", SolidPng(40, 30, 0xFFFFFFFF)}});
  auto first = Image(u"scenes\\sign.png");
  stage.SetArchives({{u"scenes\\other.png", SolidPng(4, 4, 0xFFFFFFFF)}});
  auto second = Image(u"SCENES\\SIGN.PNG");
  EXPECT_EQ(second->Tiles(), first->Tiles());
  EXPECT_EQ(second->width, 40);
  EXPECT_EQ(second->height, 30);
  EXPECT_TRUE(second->IsA8R8G8B8());
  EXPECT_EQ(second->TileEdge(), first->TileEdge());
}

// Without a renderer there are no tiles, but the file is there: the log says
// which of the two it was, and the size is still known.
TEST(Tiles, WithoutARendererAFoundFileIsNotReportedMissing) {
  SceneStage stage;
  stage.SetArchives({{u"scenes\\sign.png", SolidPng(40, 30, 0xFFFFFFFF)}});
  platform::IRenderer* renderer = gPlatform.renderer;
  gPlatform.renderer = nullptr;
  LogCapture log;
  C2DObject image;
  EXPECT_FALSE(image.Load(u"scenes\\sign.png"));
  EXPECT_EQ(image.width, 40);
  EXPECT_EQ(image.height, 30);
  EXPECT_TRUE(log.Contains("Image scenes\\sign.png: no renderer to make its tiles with"));
  EXPECT_FALSE(log.Contains("not found"));
  EXPECT_FALSE(image.Load(u"scenes\\none.png"));
  EXPECT_TRUE(log.Contains("Image scenes\\none.png not found"));
  gPlatform.renderer = renderer;
}

TEST(Tiles, ALooseFileServesWhenTheArchivesHaveNone) {
  SceneStage stage;
  stage.Folder().Write("fsdata/Splash.png", SolidPng(8, 8, 0xFF123456));
  ScopedCurrentDirectory here(stage.Folder().Path());
  auto image = Image(u"FSDATA\\splash.PNG");
  ASSERT_NE(image->Tiles(), nullptr);
  EXPECT_EQ(image->Tiles()->count, 1);
  EXPECT_EQ(image->width, 8);
}

TEST(ImageDrawing, AlphaAndDiffuseTintTheTexels) {
  SceneStage stage;
  stage.SetArchives({{u"scenes\\white.png", SolidPng(4, 4, 0xFFFFFFFF)}});
  auto image = Image(u"scenes\\white.png", 50, 50);
  image->alpha = 128;
  image->material.diffuse = {1.0f, 0.5f, 0.0f, 1.0f};
  stage.Renderer().Clear(kBlack);
  image->Render();
  const std::uint32_t pixel = stage.Renderer().ReadPixels().At(51, 51);
  // Colour 0x80FF7F00 over black.
  EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 128, 1);
  EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), 63, 1);
  EXPECT_EQ(pixel & 0xFF, 0u);
  image->Hide();
  stage.Renderer().Clear(kBlack);
  image->Render();
  EXPECT_EQ(stage.Renderer().ReadPixels().At(51, 51), kBlack);
}

TEST(ImageHits, TexelAlphaForOneTileImagesTheRectangleOtherwise) {
  SceneStage stage(256);
  std::vector<std::uint32_t> pixels(16, 0xFF808080);
  pixels[1 * 4 + 1] = 0x00808080;  // texel (1, 1) is transparent
  stage.SetArchives({{u"scenes\\holed.png", WritePng(4, 4, pixels, PngKind::Rgba)},
                     {u"scenes\\grey.jpg", WriteFlatGreyJpeg(8, 8, std::vector<std::uint8_t>(64, 0x80))},
                     {u"scenes\\wide.png", SolidPng(300, 10, 0x00000000)},
                     {u"scenes\\full.png", SolidPng(32, 32, 0xFFFFFFFF)}});
  auto holed = Image(u"scenes\\holed.png", 100, 100);
  EXPECT_TRUE(holed->IsA8R8G8B8());
  const struct {
    std::int16_t x, y;
    bool pixelExact;
    bool hit;
  } kCases[] = {{101, 101, true, false}, {102, 101, true, true}, {101, 101, false, true},
                {100, 100, true, true},  {104, 100, true, false}, {99, 103, false, false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(holed->HitTest(c.x, c.y, c.pixelExact, false), c.hit) << c.x << "," << c.y;
  }
  holed->Hide();
  EXPECT_FALSE(holed->HitTest(102, 101, true, true));
  EXPECT_TRUE(holed->HitTest(102, 101, true, false));

  // A one-tile image scaled by 2 covers 8 x 8 pixels with its texels doubled.
  holed->scale = {2.0f, 2.0f, 1.0f};
  EXPECT_TRUE(holed->HitTest(107, 107, true, false));
  EXPECT_FALSE(holed->HitTest(103, 103, true, false));
  EXPECT_FALSE(holed->HitTest(108, 100, true, false));
  holed->scale = {0.0f, 2.0f, 1.0f};
  EXPECT_FALSE(holed->HitTest(100, 100, false, false));

  // Turned a quarter back, a point below the corner maps left of the texture's first column.
  holed->scale = {1.0f, 1.0f, 1.0f};
  holed->rotation.roll = -std::numbers::pi_v<float> / 2;
  EXPECT_FALSE(holed->HitTest(100, 103, true, false));
  holed->rotation.roll = std::numbers::pi_v<float>;
  EXPECT_FALSE(holed->HitTest(101, 101, true, false));  // (1,1) turned half round lies at (-1,-1)

  // An image as wide as its tile: a point left of the first column must not
  // read the row above's last texels.
  auto full = Image(u"scenes\\full.png", 100, 100);
  full->rotation.roll = -std::numbers::pi_v<float> / 2;
  EXPECT_FALSE(full->HitTest(101, 103, true, false));
  // Turned about its middle, the square covers itself.
  full->rotationCentre = {16, 16, 0};
  EXPECT_TRUE(full->HitTest(101, 103, true, false));

  // Without texel alpha of its own, or cut into tiles, only the rectangle counts.
  auto jpeg = Image(u"scenes\\grey.jpg", 0, 0);
  EXPECT_FALSE(jpeg->IsA8R8G8B8());
  EXPECT_TRUE(jpeg->HitTest(7, 7, true, false));
  EXPECT_FALSE(jpeg->HitTest(8, 7, true, false));
  auto wide = Image(u"scenes\\wide.png", 0, 0);
  EXPECT_EQ(wide->Tiles()->count, 2);
  EXPECT_TRUE(wide->HitTest(5, 5, true, false));
}

TEST(ImageScrolling, MovesWholePixelsAndWrapsAtTheScreenEdge) {
  SceneStage stage;
  stage.SetArchives({{u"scenes\\cloud.png", SolidPng(300, 100, 0xFFFFFFFF)}});
  auto cloud = Image(u"scenes\\cloud.png");
  cloud->scrollDirection = C2DObject::kScrollLeft;
  cloud->Update(0.5f);  // 1000 x 0.05 pixels a second
  EXPECT_EQ(cloud->scrollOrigin.x, -25.0f);
  cloud->Update(0.01f);  // half a pixel: nothing moves yet
  EXPECT_EQ(cloud->scrollOrigin.x, -25.0f);
  cloud->Update(0.01f);
  EXPECT_EQ(cloud->scrollOrigin.x, -26.0f);

  const struct {
    std::uint16_t direction;
    platform::Vector3 origin;
    float pixels;
    float x, y;
  } kCases[] = {
      {C2DObject::kScrollRight, {1020, 0, 0}, 10, 730, 0},  // passes 1024: back by the width
      {C2DObject::kScrollLeft, {-290, 0, 0}, 10, 0, 0},     // reaches minus the width
      {C2DObject::kScrollUp, {0, -99, 0}, 1, 0, 0},         // reaches minus the height
      {C2DObject::kScrollDown, {0, 767, 0}, 1, 0, 668},     // reaches 768
      {C2DObject::kScrollRight, {0, 0, 0}, 1e9f, -1, 0},    // however far, it lands on the screen
  };
  for (const auto& c : kCases) {
    cloud->scrollDirection = c.direction;
    cloud->scrollOrigin = c.origin;
    cloud->scrollRemainder = c.pixels;
    cloud->Update(0.0f);
    if (c.x >= 0) {
      EXPECT_EQ(cloud->scrollOrigin.x, c.x) << c.direction;
    } else {
      EXPECT_GE(cloud->scrollOrigin.x, 1024.0f - 300.0f);
      EXPECT_LT(cloud->scrollOrigin.x, 1024.0f);
    }
    EXPECT_EQ(cloud->scrollOrigin.y, c.y) << c.direction;
  }

  // An image without a size does not scroll.
  C2DObject empty;
  empty.scrollDirection = C2DObject::kScrollLeft;
  empty.Update(1.0f);
  EXPECT_EQ(empty.scrollOrigin.x, 0.0f);
}

TEST(ImageScrolling, TheGapIsFilledByASecondCopy) {
  SceneStage stage;
  stage.SetArchives({{u"scenes\\band.png", MarkedPng(100, 10)}});
  auto band = Image(u"scenes\\band.png");
  band->scrollDirection = C2DObject::kScrollLeft;
  band->scrollOrigin = {-30, 0, 0};
  stage.Renderer().Clear(kBlack);
  band->Render();
  const auto frame = stage.Renderer().ReadPixels();
  EXPECT_EQ(frame.At(0, 0), Marked(30, 0));
  EXPECT_EQ(frame.At(69, 5), Marked(99, 5));
  EXPECT_EQ(frame.At(70, 5), Marked(0, 5));
  EXPECT_EQ(frame.At(169, 5), Marked(99, 5));
  EXPECT_EQ(frame.At(170, 5), kBlack);
}

}  // namespace
