/*
 * Draws small scenes on the headless renderer and checks the pixels read back, so placement,
 * blending, clipping and texture handling are judged by what reaches the 1024x768 frame. Most
 * tests follow one path: make a renderer and a texture, clear, draw, call ReadPixels and compare
 * single pixels with values worked out by hand or by a formula in the test. Others follow the
 * device through loss and reset, where Present and TestCooperativeLevel report the state and Reset
 * has to succeed before drawing goes on. Textures keep their texels through such a loss and even
 * after their renderer is gone.
 */
#include "platform/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <numbers>

#include "platform/Platform.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::BlendMode;
using platform::Filter;

constexpr float kPi = std::numbers::pi_v<float>;
// The three colour channels differ, so a swapped channel shows up even where nothing was drawn.
constexpr std::uint32_t kBackground = 0xFF204060;

// Opaque texels, each a different colour.
const std::vector<std::uint32_t> kOpaque = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                            0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};

// The check is an EXPECT because gtest's ASSERT macros return without a value and so cannot be
// used in a function that returns one.
std::unique_ptr<platform::IRenderer> MakeRenderer() {
  auto renderer = platform::CreateHeadlessRenderer();
  EXPECT_TRUE(renderer);
  return renderer;
}

// Colours are packed as ARGB: shift 24 picks alpha, 16 red, 8 green and 0 blue.
int ChannelOf(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// SDL's blender rounds its divisions by 255 its own way: a channel may be one
// step from the exact formula. Positions, though, are exact.
void ExpectColourNear(std::uint32_t actual, std::uint32_t expected, const char* what) {
  // Alpha, at shift 24, is left out of the comparison; only the three colour channels are held to
  // the tolerance.
  for (const int shift : {0, 8, 16}) {
    EXPECT_LE(std::abs(ChannelOf(actual, shift) - ChannelOf(expected, shift)), 1)
        << what << ": 0x" << std::hex << actual << " against 0x" << expected;
  }
}

// Scales and turns about the texture's top left corner and moves last, so (x, y) is the screen
// point where that corner lands, whatever the roll.
platform::Matrix4 Placement(float scale, float roll, float x, float y) {
  platform::Transformation t;
  t.scaling = {scale, scale, 1.0f};
  t.rotation = platform::QuaternionRotationYawPitchRoll(0, 0, roll);
  t.translation = {x, y, 0.0f};
  return platform::MatrixTransformation(t);
}

TEST(Renderer, ScaledAndTurnedImageLandsOnItsPixels) {
  auto renderer = MakeRenderer();
  auto texture = renderer->CreateTexture(3, 2, kOpaque);
  ASSERT_TRUE(texture);
  // Quarter turns keep the edges on pixel borders, so each pixel belongs wholly to one texel or to
  // the background and can be compared exactly.
  for (const float roll : {0.0f, kPi / 2, kPi, 3 * kPi / 2}) {
    renderer->Clear(kBackground);
    renderer->DrawQuad(*texture, Placement(2.0f, roll, 10, 20), 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
    const platform::Frame frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    // Each pixel centre taken back into the texture tells which texel covers it.
    const float c = std::cos(roll), s = std::sin(roll);
    int covered = 0;
    // The window is wide enough for all four turns: the 6x4 image swings round (10, 20) and stays
    // between x 4 and 16 and between y 14 and 26, with background to check on every side.
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 30; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - 10.0f, dy = static_cast<float>(y) + 0.5f - 20.0f;
        // Undoes the placement in reverse: subtract the translation, turn back by the roll, divide
        // by the scale. With no roll, pixel (13, 22) gives u = 3.5 / 2 = 1.75 and v = 2.5 / 2 =
        // 1.25, which is texel 1 * 3 + 1 = 4.
        const float u = (dx * c + dy * s) / 2.0f, v = (-dx * s + dy * c) / 2.0f;
        const bool inside = u >= 0 && u < 3 && v >= 0 && v < 2;
        const std::uint32_t expected =
            inside ? kOpaque[static_cast<std::size_t>(std::floor(v) * 3 + std::floor(u))] : kBackground;
        covered += inside ? 1 : 0;
        EXPECT_EQ(frame.At(x, y), expected) << "roll " << roll << " at " << x << "," << y;
      }
    }
    // Six texels at scale 2 cover 6 * 2 * 2 = 24 pixels. The count also proves that the loop met
    // the whole image and did not merely compare background with background.
    EXPECT_EQ(covered, 24);
  }
}

TEST(Renderer, AnyAngleAndAnySkewStillCoverTheQuad) {
  auto renderer = MakeRenderer();
  auto texture = renderer->CreateTexture(16, 16, std::vector<std::uint32_t>(256, 0xFFFF0000));
  platform::Transformation turned;
  turned.scaling = {4, 4, 1};
  // The centre is given in scaled units: 16 texels at scale 4 make 64, so (32, 32) is the middle
  // of the quad. It stays put under any turn, which is why (332, 332) and (632, 332) must be
  // covered.
  turned.rotationCentre = {32, 32, 0};
  turned.rotation = platform::QuaternionRotationYawPitchRoll(0, 0, 0.5f);
  turned.translation = {300, 300, 0};
  platform::Transformation skewed = turned;
  skewed.translation = {600, 300, 0};
  skewed.rotation = platform::QuaternionRotationYawPitchRoll(0.6f, 0, 0.5f);  // a yaw leaves a parallelogram
  renderer->Clear(0xFF000000);
  renderer->DrawQuad(*texture, platform::MatrixTransformation(turned), 0xFFFFFFFF, BlendMode::Alpha, Filter::Linear);
  renderer->DrawQuad(*texture, platform::MatrixTransformation(skewed), 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
  const auto frame = renderer->ReadPixels();
  EXPECT_EQ(frame.At(332, 332), 0xFFFF0000u);
  EXPECT_EQ(frame.At(632, 332), 0xFFFF0000u);
  // Just outside the corner that the square would have without its turn, and outside the turned
  // square too.
  EXPECT_EQ(frame.At(299, 299), 0xFF000000u);
}

TEST(Renderer, ColourModulatesAndSourceAlphaBlends) {
  auto renderer = MakeRenderer();
  const std::vector<std::uint32_t> texels = {0xFFFFFFFF, 0x80FF8000};
  auto texture = renderer->CreateTexture(2, 1, texels);
  renderer->Clear(kBackground);
  const std::uint32_t colour = 0xC0FF8040;
  renderer->DrawQuad(*texture, Placement(4.0f, 0.0f, 100, 50), colour, BlendMode::Alpha, Filter::Nearest);
  const auto frame = renderer->ReadPixels();
  // The expected value in whole numbers: texel times colour gives the source and its alpha, which
  // then weigh against the background. For the red of the first texel alpha is 255 * 192 / 255 =
  // 192, and (255 * 192 + 32 * 63) / 255 = 199.
  auto blend = [&](std::uint32_t texel) {
    const int alpha = ChannelOf(texel, 24) * ChannelOf(colour, 24) / 255;
    std::uint32_t out = 0xFF000000;
    for (const int shift : {0, 8, 16}) {
      const int source = ChannelOf(texel, shift) * ChannelOf(colour, shift) / 255;
      const int mixed = (source * alpha + ChannelOf(kBackground, shift) * (255 - alpha)) / 255;
      out |= static_cast<std::uint32_t>(mixed) << shift;
    }
    return out;
  };
  // At scale 4 the first texel fills x 100 to 103 and the second x 104 to 107, hence the offset of
  // 4 for the second check.
  for (int y = 50; y < 54; ++y) {
    for (int x = 100; x < 104; ++x) {
      ExpectColourNear(frame.At(x, y), blend(texels[0]), "first texel");
      ExpectColourNear(frame.At(x + 4, y), blend(texels[1]), "second texel");
    }
  }
  // The neighbours to the left, to the right and below are untouched, so the quad is neither
  // shifted nor a pixel too large.
  EXPECT_EQ(frame.At(99, 50), kBackground);
  EXPECT_EQ(frame.At(108, 50), kBackground);
  EXPECT_EQ(frame.At(100, 54), kBackground);
}

TEST(Renderer, AdditiveBlendingAddsTheColourWhateverItsAlpha) {
  auto renderer = MakeRenderer();
  auto texture = renderer->CreateTexture(1, 1, std::vector<std::uint32_t>{0x40FF8020});
  renderer->Clear(0xFF1020F0);
  // Both alphas are low on purpose. If they weighed the source, 64 * 16 / 255 = 4 would raise the
  // red only from 0x10 to 0x14 instead of saturating it.
  renderer->DrawQuad(*texture, Placement(2.0f, 0.0f, 5, 5), 0x10FFFF80, BlendMode::Additive, Filter::Nearest);
  const platform::Vertex triangle[3] = {{300, 300, 0x00101010, 0, 0}, {310, 300, 0x00101010, 0, 0},
                                        {300, 310, 0x00101010, 0, 0}};
  // A null texture means that the vertex colours are drawn by themselves. Their alpha is 0 here,
  // and they must still add in full.
  renderer->DrawTriangles(nullptr, triangle, BlendMode::Additive, Filter::Nearest);
  const auto frame = renderer->ReadPixels();
  // 0x10 + 0xFF, 0x20 + 0x80, 0xF0 + 0x20 * 0x80 / 255, each saturating; the
  // triangle adds 0x10 to each channel.
  ExpectColourNear(frame.At(5, 5), 0xFFFFA0FF, "textured");
  ExpectColourNear(frame.At(301, 301), 0xFF2030FF, "untextured");
  EXPECT_EQ(frame.At(7, 5), 0xFF1020F0u);
}

TEST(Renderer, ClipRectangleClipsUntilCleared) {
  auto renderer = MakeRenderer();
  renderer->Clear(0xFF000000);
  // The sides are left, top, right and bottom, the last two exclusive: (109, 204) is the last
  // pixel inside, while column 110 and row 205 stay black.
  renderer->SetClipRect(platform::Rect{100, 200, 110, 205});
  // Overhangs the 1024x768 frame by a pixel on each side, so that only the clip rectangle can
  // limit what is filled.
  renderer->FillRect(-1, -1, 1026, 770, 0xFFFFFFFF, BlendMode::Alpha);
  auto frame = renderer->ReadPixels();
  EXPECT_EQ(frame.At(100, 200), 0xFFFFFFFFu);
  EXPECT_EQ(frame.At(109, 204), 0xFFFFFFFFu);
  EXPECT_EQ(frame.At(110, 204), 0xFF000000u);
  EXPECT_EQ(frame.At(109, 205), 0xFF000000u);
  EXPECT_EQ(frame.At(99, 200), 0xFF000000u);
  EXPECT_EQ(frame.At(0, 0), 0xFF000000u);
  // An empty optional removes the clip. Until then it stays in force, and reading the pixels does
  // not drop it.
  renderer->SetClipRect(std::nullopt);
  renderer->FillRect(-1, -1, 1026, 770, 0xFF00FF00, BlendMode::Alpha);
  frame = renderer->ReadPixels();
  EXPECT_EQ(frame.At(0, 0), 0xFF00FF00u);
  EXPECT_EQ(frame.At(1023, 767), 0xFF00FF00u);
}

TEST(Renderer, TexturedTriangleListsDrawGlyphCellsExactly) {
  auto renderer = MakeRenderer();
  // A 4x4 atlas; the cell (1,1)-(3,3) is drawn 1:1 at (50, 60) in a tint.
  std::vector<std::uint32_t> atlas(16, 0);
  // In a row-major atlas four texels wide these are columns 1 and 2 of rows 1 and 2. The rest is
  // transparent, so sampling one texel too far would leave a black gap in the cell.
  atlas[5] = atlas[6] = atlas[9] = atlas[10] = 0xFFFFFFFF;
  auto texture = renderer->CreateTexture(4, 4, atlas);
  renderer->Clear(0xFF000000);
  const std::uint32_t tint = 0xFF20C0FF;
  // Texture coordinates are fractions of the atlas, so texel edge 1 is 0.25 and edge 3 is 0.75.
  // Pixel centre 50.5 then samples u = 0.375, the middle of texel 1, and the two triangles share
  // the diagonal from (50, 60) to (52, 62).
  const platform::Vertex quad[6] = {{50, 60, tint, 0.25f, 0.25f}, {52, 60, tint, 0.75f, 0.25f},
                                    {52, 62, tint, 0.75f, 0.75f}, {50, 60, tint, 0.25f, 0.25f},
                                    {52, 62, tint, 0.75f, 0.75f}, {50, 62, tint, 0.25f, 0.75f}};
  renderer->DrawTriangles(texture.get(), quad, BlendMode::Alpha, Filter::Nearest);
  const auto frame = renderer->ReadPixels();
  for (int y = 58; y < 64; ++y) {
    for (int x = 48; x < 54; ++x) {
      const bool inside = x >= 50 && x < 52 && y >= 60 && y < 62;
      ExpectColourNear(frame.At(x, y), inside ? tint : 0xFF000000u, "cell");
    }
  }
}

// A scene may scale or place an object absurdly: what reaches the screen is
// drawn, and neither the copy's scratch surface nor the rasteriser's fixed
// point may blow up on the rest.
TEST(Renderer, HugeAndFarGeometryDrawsOnlyWhatIsOnScreen) {
  auto renderer = MakeRenderer();
  auto texture = renderer->CreateTexture(2, 2, std::vector<std::uint32_t>(4, 0xFFFF0000));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    platform::Matrix4 placement;
    bool covers;
  } quads[] = {
      {"huge, square to the screen", Placement(1e7f, 0, -1e7f, -1e7f), true},
      {"huge and turned", Placement(1e7f, 0.3f, 512, -4e6f), true},
      {"far off", Placement(1.0f, 0, 1e9f, 1e9f), false},
      {"beyond any float", Placement(3e38f, 0.5f, -3e38f, 3e38f), false},
      {"not a number", Placement(nan, 0, 0, 0), false},
  };
  for (const auto& quad : quads) {
    renderer->Clear(kBackground);
    renderer->DrawQuad(*texture, quad.placement, 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
    const auto frame = renderer->ReadPixels();
    const std::uint32_t expected = quad.covers ? 0xFFFF0000u : kBackground;
    // The four corners of the frame and its centre: a quad that covers the screen must fill them
    // all, any other none.
    for (const auto& [x, y] : {std::pair{0, 0}, {1023, 0}, {512, 384}, {0, 767}, {1023, 767}}) {
      EXPECT_EQ(frame.At(x, y), expected) << quad.what << " at " << x << "," << y;
    }
  }
  // A big texture drawn skewed: the rasteriser's products grow with its size.
  auto big = renderer->CreateTexture(1024, 1024, std::vector<std::uint32_t>(1024 * 1024, 0xFF0000FF));
  platform::Transformation skewed;
  // A yaw of 0.3 narrows the 1024 pixels to about 978, the cosine being 0.955, so (500, 700) still
  // lies inside.
  skewed.rotation = platform::QuaternionRotationYawPitchRoll(0.3f, 0, 0);
  renderer->Clear(kBackground);
  renderer->DrawQuad(*big, platform::MatrixTransformation(skewed), 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
  EXPECT_EQ(renderer->ReadPixels().At(500, 700), 0xFF0000FFu);
  // Two triangles over the whole plane: textured in white, then an untextured green added.
  const auto plane = [](std::uint32_t tint) {
    return std::vector<platform::Vertex>{{-1e7f, -1e7f, tint, 0, 0}, {1e7f, -1e7f, tint, 1, 0},
                                         {-1e7f, 1e7f, tint, 0, 1}, {1e7f, 1e7f, tint, 1, 1},
                                         {-1e7f, 1e7f, tint, 0, 1}, {1e7f, -1e7f, tint, 1, 0}};
  };
  renderer->Clear(kBackground);
  renderer->DrawTriangles(texture.get(), plane(0xFFFFFFFF), BlendMode::Alpha, Filter::Nearest);
  renderer->DrawTriangles(nullptr, plane(0xFF00FF00), BlendMode::Additive, Filter::Nearest);
  const auto frame = renderer->ReadPixels();
  // Yellow needs both draws: red comes from the texture, green from the untextured pass added to
  // it.
  EXPECT_EQ(frame.At(0, 0), 0xFFFFFF00u);
  EXPECT_EQ(frame.At(1023, 767), 0xFFFFFF00u);
}

TEST(Renderer, LinesAndRectanglesBlend) {
  auto renderer = MakeRenderer();
  renderer->Clear(0xFF000000);
  renderer->DrawLine(10, 10, 20, 10, 0xFFFF0000, BlendMode::Alpha);
  renderer->FillRect(30, 30, 3, 2, 0x80FFFFFF, BlendMode::Alpha);
  const auto frame = renderer->ReadPixels();
  EXPECT_EQ(frame.At(15, 10), 0xFFFF0000u);
  EXPECT_EQ(frame.At(15, 11), 0xFF000000u);
  // White at alpha 0x80 over black gives 255 * 128 / 255 = 128, or 0x80, in each channel. The
  // rectangle is given as position and size, so its last pixel is (32, 31).
  ExpectColourNear(frame.At(32, 31), 0xFF808080u, "half-transparent rectangle");
  EXPECT_EQ(frame.At(33, 31), 0xFF000000u);
  EXPECT_EQ(frame.At(32, 32), 0xFF000000u);
}

TEST(Renderer, ForcedDeviceLossIsReportedAndRecovered) {
  auto renderer = MakeRenderer();
  auto texture = renderer->CreateTexture(3, 2, kOpaque);
  // Clears and redraws everything on each call, so the frames taken before and after the loss
  // depend only on the texture and the renderer, not on earlier contents.
  auto draw = [&] {
    renderer->Clear(kBackground);
    renderer->DrawQuad(*texture, Placement(3.0f, kPi / 2, 200, 100), 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
    return renderer->ReadPixels();
  };
  const auto before = draw();
  EXPECT_EQ(renderer->Present(), platform::PresentResult::Ok);
  EXPECT_EQ(renderer->TestCooperativeLevel(), platform::DeviceState::Ok);

  renderer->ForceDeviceLoss();
  EXPECT_EQ(renderer->Present(), platform::PresentResult::DeviceLost);
  // The device stays in this state until Reset succeeds; Present alone does not bring it back.
  EXPECT_EQ(renderer->TestCooperativeLevel(), platform::DeviceState::NotReset);
  ASSERT_TRUE(renderer->Reset());
  EXPECT_EQ(renderer->TestCooperativeLevel(), platform::DeviceState::Ok);
  const auto after = draw();
  EXPECT_EQ(renderer->Present(), platform::PresentResult::Ok);
  // The texture is not created again after the reset, so equal frames show that its texels came
  // through the loss.
  EXPECT_EQ(after.pixels, before.pixels);
  EXPECT_EQ(texture->Pixels()[2], kOpaque[2]);
}

TEST(Renderer, SdlsOwnResetEventsMarkTheDeviceLost) {
  // The headless renderer needs no event queue; the game's window has one.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (const Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    // A new renderer for each event type, so that a loss noted for the first cannot pass for one
    // caused by the second.
    auto renderer = MakeRenderer();
    ASSERT_EQ(renderer->TestCooperativeLevel(), platform::DeviceState::Ok);
    SDL_Event reset{};
    reset.type = type;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    // The event is taken off the queue before the renderer is asked, so the loss has to be noticed
    // during the push, as an SDL event watch does, and not by polling the queue.
    SDL_FlushEvent(type);
    EXPECT_EQ(renderer->Present(), platform::PresentResult::DeviceLost) << type;
    ASSERT_TRUE(renderer->Reset());
    EXPECT_EQ(renderer->TestCooperativeLevel(), platform::DeviceState::Ok) << type;
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Adopted pixels are the texture's own; once drawn on the software renderer
// they live in the SDL texture alone, and read, update and survive a device
// loss as before.
TEST(Renderer, AdoptedPixelsBecomeTheTexturesOwnAndAreRefusedAsCopiedOnesAre) {
  auto renderer = MakeRenderer();
  auto pixels = platform::PixelBuffer::CopyOf(kOpaque);
  // The address is kept before the buffer is moved away; comparing it later tells a takeover from
  // a copy.
  const std::uint32_t* storage = pixels.Pixels().data();
  auto texture = renderer->AdoptTexture(3, 2, std::move(pixels));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Pixels().data(), storage);  // taken over, not copied
  const auto drawn = [&] {
    renderer->Clear(kBackground);
    // A default matrix places the texture one to one at (0, 0), so pixel (x, y) shows texel (x,
    // y).
    renderer->DrawQuad(*texture, platform::Matrix4{}, 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
    const auto frame = renderer->ReadPixels();
    return std::vector<std::uint32_t>{frame.At(0, 0), frame.At(1, 0), frame.At(2, 0),
                                      frame.At(0, 1), frame.At(1, 1), frame.At(2, 1)};
  };
  const auto held = [&] { return std::vector<std::uint32_t>(texture->Pixels().begin(), texture->Pixels().end()); };
  EXPECT_EQ(drawn(), kOpaque);
  EXPECT_NE(texture->Pixels().data(), storage);  // the SDL texture's own
  EXPECT_EQ(held(), kOpaque);
  std::vector<std::uint32_t> changed = kOpaque;
  // Index 4 in a texture three wide is texel (1, 1), the pixel that the additive check at the end
  // reads.
  changed[4] = 0xFF123456;
  ASSERT_TRUE(texture->Update(changed));
  EXPECT_EQ(held(), changed);
  EXPECT_EQ(drawn(), changed);
  renderer->ForceDeviceLoss();
  // The texels must be readable while the device is still lost, not just after the reset.
  EXPECT_EQ(held(), changed);
  ASSERT_TRUE(renderer->Reset());
  EXPECT_EQ(held(), changed);
  EXPECT_EQ(drawn(), changed);
  // Additive drawing makes its own opaque copy from the same pixels.
  renderer->Clear(0xFF000000);
  renderer->DrawQuad(*texture, platform::Matrix4{}, 0xFFFFFFFF, BlendMode::Additive, Filter::Nearest);
  EXPECT_EQ(renderer->ReadPixels().At(1, 1), 0xFF123456u);

  // An empty buffer is accepted and stands for texels that are all zero, whatever the size asked
  // for.
  auto blank = renderer->AdoptTexture(2, 1, {});
  ASSERT_TRUE(blank);
  EXPECT_EQ(std::vector<std::uint32_t>(blank->Pixels().begin(), blank->Pixels().end()),
            (std::vector<std::uint32_t>{0, 0}));
  LogCapture log;
  // One refusal for a side over the 2048 limit and one for 3 texels where 2x2 needs 4. Each
  // returns null and logs one line, which the count below relies on.
  EXPECT_EQ(renderer->AdoptTexture(2049, 1, platform::PixelBuffer(2049)), nullptr);
  EXPECT_EQ(renderer->AdoptTexture(2, 2, platform::PixelBuffer(3)), nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(Renderer, TextureLimitsAndUpdates) {
  auto renderer = MakeRenderer();
  EXPECT_EQ(renderer->MaxTextureSize(), 2048);  // the software renderer sets no limit of its own
  EXPECT_EQ(renderer->MaxPointSize(), 64.0f);
  {
    LogCapture log;
    EXPECT_EQ(renderer->CreateTexture(2049, 1), nullptr);
    EXPECT_EQ(renderer->CreateTexture(0, 1), nullptr);
    EXPECT_EQ(renderer->CreateTexture(2, 2, std::vector<std::uint32_t>(3, 0)), nullptr);
    EXPECT_EQ(log.Lines().size(), 3u);
  }
  auto texture = renderer->CreateTexture(2, 1);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Pixels()[0], 0u);
  renderer->Clear(0xFF000000);
  // Drawn once before the update, so the new texels must also reach a texture already in use. Its
  // texels are still zero, hence transparent, and leave the black as it is.
  renderer->DrawQuad(*texture, platform::Matrix4{}, 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
  EXPECT_TRUE(texture->Update(std::vector<std::uint32_t>{0xFF112233, 0xFF445566}));
  // An update with the wrong number of texels is refused and keeps the old ones, as the frame
  // below shows.
  EXPECT_FALSE(texture->Update(std::vector<std::uint32_t>{1}));
  // Even the linear filter gives exact colours here: drawn one to one, each pixel centre falls on
  // a texel centre.
  renderer->DrawQuad(*texture, platform::Matrix4{}, 0xFFFFFFFF, BlendMode::Alpha, Filter::Linear);
  const auto frame = renderer->ReadPixels();
  EXPECT_EQ(frame.At(0, 0), 0xFF112233u);
  EXPECT_EQ(frame.At(1, 0), 0xFF445566u);
}

TEST(Renderer, TexturesMayOutliveTheirRenderer) {
  auto renderer = MakeRenderer();
  auto texture = renderer->CreateTexture(1, 1, std::vector<std::uint32_t>{0xFF010203});
  // Drawing first matters: it puts the texels in the renderer's care, so reading them after the
  // renderer is destroyed is the hard case.
  renderer->DrawQuad(*texture, platform::Matrix4{}, 0xFFFFFFFF, BlendMode::Alpha, Filter::Nearest);
  renderer.reset();
  EXPECT_EQ(texture->Pixels()[0], 0xFF010203u);
}

}  // namespace
