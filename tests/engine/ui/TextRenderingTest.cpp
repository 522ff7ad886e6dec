#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/TextureFont.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/FakeFonts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPlatform.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;

// The box around every pixel that is not the black background.
struct Ink {
  int count = 0;
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;  // last inked column
  int bottom = -1;
};

Ink InkOf(const platform::Frame& frame) {
  Ink ink;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.At(x, y) != kBlack) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

// DejaVu Sans from the archive's font folder, drawn by the real font library
// into the headless renderer.
class DejaVuText : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(fonts);
    auto face = platform::ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(face) << "fonts-dejavu-core";
    WriteArchive(dir, "interface", {{u"interface\\fonts\\DejaVuSans.ttf", std::move(*face)}});
    WriteArchive(dir, "text",
                 {{u"text\\font.txt", Utf16TextFile(u"name\tsize\tstyle\teffect\n"
                                                u"255\t255\t255\t255\n"
                                                u"DejaVu Sans\t16\tregular\tnone\n"
                                                u"No Such Face\t16\tbold\tnone\n")}});
    archives = std::make_unique<CArchiveManager>(dir / "data");
    ui = std::make_unique<CInterfaceManager>();
  }

  platform::Frame Draw(int font, std::u16string_view text) {
    renderer->Clear(kBlack);
    ui->DrawText(font, 100, 100, 0, text, 255);
    return renderer->ReadPixels();
  }

  LogCapture log;
  std::unique_ptr<platform::IRenderer> renderer = platform::CreateHeadlessRenderer();
  std::unique_ptr<platform::IFontLibrary> fonts = platform::CreateFontLibrary();
  ScopedPlatform platform{renderer.get(), fonts.get(), renderer ? renderer->MaxTextureSize() : 0};
  TempDir dir;
  std::unique_ptr<CArchiveManager> archives;
  std::unique_ptr<CInterfaceManager> ui;
};

TEST_F(DejaVuText, InkStaysInsideTheMeasuredExtent) {
  EXPECT_FALSE(log.Contains("DejaVu Sans not found"));  // installed from the archive
  // A face that nobody has falls back to the default face, with a trace, and still draws.
  EXPECT_TRUE(log.Contains("No Such Face not found"));
  for (const int font : {0, 1}) {
    ASSERT_NE(ui->Font(font), nullptr) << font;
    for (const std::u16string text : {u"Hello, Quillhaven!", u"\u0416\u0438\u0437\u043D\u044C", u"Mayor\nof the town"}) {
      const TextSize extent = ui->GetTextExtent(font, text);
      const Ink ink = InkOf(Draw(font, text));
      const std::string what = ToUtf8(text) + " in font " + std::to_string(font);
      ASSERT_GT(ink.count, 0) << what;
      EXPECT_GE(ink.left, 100) << what;
      EXPECT_GE(ink.top, 100) << what;
      EXPECT_LT(ink.right, 100 + extent.cx) << what;
      EXPECT_LT(ink.bottom, 100 + extent.cy) << what;
      // And the extent is no larger than the ink needs.
      EXPECT_LE(ink.left, 103) << what;
      EXPECT_GE(ink.right, 100 + extent.cx - 4) << what;
    }
  }
  EXPECT_EQ(ui->GetTextExtent(0, u"Mayor\nof the town").cy, 2 * ui->Font(0)->LineHeight());
}

TEST_F(DejaVuText, TextSurvivesADeviceReset) {
  const platform::Frame before = Draw(0, u"Quillhaven");
  renderer->ForceDeviceLoss();
  ui->OnLostDevice();
  ASSERT_TRUE(renderer->Reset());
  ui->OnResetDevice();
  const platform::Frame after = Draw(0, u"Quillhaven");
  EXPECT_GT(InkOf(after).count, 0);
  EXPECT_EQ(after.pixels, before.pixels);
}

// The main menu's greeting, as it lays it out: centred both ways with tight lines.
TEST_F(DejaVuText, AGreetingWrapsInsideItsRectangle) {
  const platform::Rect box{312, 300, 712, 420};
  renderer->Clear(kBlack);
  ui->DrawTextInRect(0, box, 0, u"Welcome back, Mayor Ada! The town of Quillhaven is waiting for its new mayor.", 255,
                     kTextCentre | kTextMiddle | kTextTight);
  const Ink ink = InkOf(renderer->ReadPixels());
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, box.left);
  EXPECT_LT(ink.right, box.right);
  EXPECT_GE(ink.top, box.top);
  EXPECT_LT(ink.bottom, box.bottom);
  EXPECT_GT(ink.bottom - ink.top, ui->Font(0)->LineHeight());  // more than one line
}

// An atlas sized to its face draws text exactly as the 1024 atlas that every
// font had before. The reference is the same face with its last glyph, which
// the text does not use, made 1,000 texels wide: only a 1024 atlas holds that,
// and every other glyph lies in it as it always did.
TEST(SizedFontAtlas, DrawsTextPixelForPixelAsTheFullSizeAtlasDid) {
  auto renderer = platform::CreateHeadlessRenderer();
  auto fonts = platform::CreateFontLibrary();
  ASSERT_TRUE(renderer);
  ASSERT_TRUE(fonts);
  auto face = platform::ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(face) << "fonts-dejavu-core";
  ASSERT_GT(fonts->AddFontMemory(std::move(*face)), 0);
  FakeFontLibrary widened([&](const FakeFontLibrary::Request& request) {
    std::shared_ptr<platform::IFont> real = fonts->OpenFont(request.family, request.points, request.bold, request.italic);
    return std::make_unique<FakeFont>(real->CellHeight(), [real](char32_t code) {
      return code == U'\u04E7' ? SolidGlyph(0, 1000, 0, 1, 0) : real->RenderGlyph(code);
    });
  });
  const std::u16string text = u"Quillhaven: 0123456789 \u00C4\u00D6\u00DC \u0416\u0438\u0437\u043D\u044C\n~{}[] ?!";
  struct Drawn {
    int side = 0;
    platform::Frame frame;
  };
  const auto draw = [&](platform::IFontLibrary& library, std::uint32_t flags) {
    ScopedPlatform platform(renderer.get(), &library, renderer->MaxTextureSize());
    CTextureFont font(u"DejaVu Sans", 16, flags);
    Drawn drawn;
    if (!font.InitDeviceObjects() || !font.RestoreDeviceObjects()) {
      return drawn;
    }
    renderer->Clear(kBlack);
    font.DrawText(100.0f, 100.0f, 0xFFFFE080, text);
    drawn.side = font.AtlasSide();
    drawn.frame = renderer->ReadPixels();
    return drawn;
  };
  for (const std::uint32_t flags : {0u, kFontBold | kFontItalic}) {
    SCOPED_TRACE(flags);
    const Drawn sized = draw(*fonts, flags);
    const Drawn full = draw(widened, flags);
    EXPECT_LT(sized.side, 1024);
    EXPECT_EQ(full.side, 1024);
    EXPECT_GT(InkOf(sized.frame).count, 500);
    EXPECT_EQ(sized.frame.pixels, full.frame.pixels);
  }
}

}  // namespace
