#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <vector>

#include "engine/resources/WideText.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TownStage.h"

// Test pictures of the town's effects, each of its own size, so that what is
// drawn and how far a figure moves on can be told from the widths.
//
// The number font: every glyph 12 high; digit d is 11 + d wide in style 0 and
// 10 + d in the other styles; the signs (dollar, plus, comma, minus) are 4, 5,
// 2 and 6 wide in every style.
inline constexpr int kTestGlyphHeight = 12;
inline constexpr std::array<int, 4> kTestSignWidths = {4, 5, 2, 6};
inline int TestDigitWidth(std::size_t style, int digit) { return (style == 0 ? 11 : 10) + digit; }
// The score icons: 16 high, icon i is 14 + i wide (the star 16, the money icon 17).
inline int TestIconWidth(std::size_t icon) { return 14 + static_cast<int>(icon); }
// The leaf effect's pictures, two frames each: the leaves 10, 12 and 14
// square, the flowers 20 x 30, 22 x 40 and 24 x 50.
inline constexpr std::array<const char16_t*, 3> kTestLeafNames = {u"gleaf", u"bleaf", u"daisy"};
inline constexpr std::array<const char16_t*, 3> kTestFlowerNames = {u"roses", u"flower", u"flora"};
inline constexpr std::array<int, 3> kTestFlowerHeights = {30, 40, 50};

inline ArchiveEntries TownEffectPictures() {
  ArchiveEntries entries;
  const char16_t* const styles[] = {u"w", u"g", u"y", u"o"};
  const char16_t* const signs[] = {u"dollar", u"plus", u"comma", u"minus"};
  for (std::size_t style = 0; style < 4; ++style) {
    const auto colour = 0xFF000000u | static_cast<std::uint32_t>(style + 1) << 20;
    for (int digit = 0; digit < 10; ++digit) {
      entries.push_back({FormatW(u"interface\\num_%d%s.png", digit, styles[style]),
                         SolidPng(TestDigitWidth(style, digit), kTestGlyphHeight, colour | static_cast<std::uint32_t>(digit))});
    }
    for (std::size_t sign = 0; sign < 4; ++sign) {
      entries.push_back({FormatW(u"interface\\num_%s%s.png", signs[sign], styles[style]),
                         SolidPng(kTestSignWidths[sign], kTestGlyphHeight, colour | 0x80u | static_cast<std::uint32_t>(sign))});
    }
  }
  const char16_t* const icons[] = {u"leaf", u"happy", u"star", u"money", u"watts", u"materials"};
  for (std::size_t icon = 0; icon < 6; ++icon) {
    entries.push_back({FormatW(u"interface\\score_%s.png", icons[icon]),
                       SolidPng(TestIconWidth(icon), 16, 0xFF00FF00u | static_cast<std::uint32_t>(icon))});
  }
  for (std::size_t i = 0; i < 3; ++i) {
    for (int frame = 1; frame <= 2; ++frame) {
      const int side = 10 + 2 * static_cast<int>(i);
      entries.push_back({FormatW(u"interface\\anims\\%s%02d.png", kTestLeafNames[i], frame),
                         SolidPng(side, side, 0xFF008000u | static_cast<std::uint32_t>(i))});
      entries.push_back({FormatW(u"interface\\anims\\%s%02d.png", kTestFlowerNames[i], frame),
                         SolidPng(20 + 2 * static_cast<int>(i), kTestFlowerHeights[i], 0xFF800000u | static_cast<std::uint32_t>(i))});
    }
  }
  return entries;
}

// A town of four lots (ids 1 to 4, in that order in the scene) with the
// effects' pictures, drawing on a recording renderer: each image drawn is a
// quad whose texture tells which image it was.
class TownEffectsStage {
 public:
  struct Drawn {
    const platform::ITexture* texture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    int alpha = 0;
  };

  CQuillhaven& Start() {
    CQuillhaven* made = stage.Start(LotText(1, 100, 100, "Empty Residential") + LotText(2, 160, 100, "Empty Residential") +
                                        LotText(3, 220, 100, "Empty Residential") + LotText(4, 280, 100, "Empty Residential"),
                                    TownEffectPictures());
    town = made;
    return *made;
  }
  // The quads drawn since the last call.
  std::vector<Drawn> TakeDrawn() {
    std::vector<Drawn> drawn;
    for (const auto& call : recorder.calls) {
      if (call.kind == RecordingRenderer::Call::Kind::Quad) {
        drawn.push_back({call.texture, call.x1, call.y1, static_cast<int>(call.colour >> 24)});
      }
    }
    recorder.calls.clear();
    return drawn;
  }
  // The texture an image of the town draws with.
  static const platform::ITexture* TextureOf(const C2DObject& image) {
    return image.HasTiles() ? image.Tiles()->textures[0].get() : nullptr;
  }

  TownStage stage;
  RecordingRenderer recorder;
  ScopedPlatform drawing{&recorder, &stage.fonts, 2048};
  CQuillhaven* town = nullptr;
};
