#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/modes/MainMenuPuzzle.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/FakeFonts.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModeStage.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using Calls = std::vector<std::u16string>;

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kPlainRed = 0xFFFF0000;
constexpr std::uint32_t kActiveGreen = 0xFF00FF00;

// The main menu on its scene, with the recording system for the link, a
// data folder of its own for the save slots, and the shell's values put back after.
class MainMenu : public testing::Test {
 protected:
  void SetUp() override {
    env_.Set("XDG_DATA_HOME", (s_.stage.Folder() / "share").string());
    gPlatform.system = &system_;
  }
  void TearDown() override {
    s_.manager.UnloadCurrentScene();
    gPlatform.system = nullptr;
    gSettings = {};
    gPlayerName.clear();
    gSlotLoadFailed = false;
  }

  void WriteLogos() const {
    s_.stage.Folder().Write("fsdata/logo_na.png", SolidPng(200, 40, kPlainRed));
    s_.stage.Folder().Write("fsdata/logo_a.png", SolidPng(200, 40, kActiveGreen));
  }
  CPuzzle* StartMenu() { return s_.Start("puzzle mainmenu\n"); }
  platform::Frame Draw(float mouseX, float mouseY) {
    gMouseX = mouseX;
    gMouseY = mouseY;
    s_.stage.Renderer().Clear(kBlack);
    gPuzzle->Render();
    return s_.stage.Renderer().ReadPixels();
  }

  ScopedEnvironment env_;
  ModeStage s_;
  CallLog log_;
  FakeSystem system_{log_};
};

TEST_F(MainMenu, TheLogoStandsAtTheRightAndLightsUpUnderTheMouseOnlyWithALink) {
  WriteLogos();
  struct Case {
    bool link;
    float mouseX;
    float mouseY;
    std::uint32_t shown;
  };
  const Case cases[] = {
      {true, 400.0f, 300.0f, kPlainRed},   {true, 799.0f, 25.0f, kActiveGreen},
      {true, 998.9f, 64.9f, kActiveGreen},  // the mouse is taken in whole pixels
      {true, 999.0f, 45.0f, kPlainRed},     // right and bottom edges lie outside
      {true, 900.0f, 65.0f, kPlainRed},    {false, 900.0f, 45.0f, kPlainRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.link << " " << c.mouseX << "," << c.mouseY);
    if (c.link) {
      s_.stage.Folder().Write("website.url", "URL=https://example.org/quillhaven\n");
    } else {
      std::filesystem::remove(s_.stage.Folder() / "website.url");
    }
    StartMenu();
    const platform::Frame frame = Draw(c.mouseX, c.mouseY);
    EXPECT_EQ(frame.At(799, 25), c.shown);
    EXPECT_EQ(frame.At(998, 64), c.shown);
    EXPECT_EQ(frame.At(798, 25), kBlack);
    EXPECT_EQ(frame.At(999, 25), kBlack);
    EXPECT_EQ(frame.At(799, 24), kBlack);
    EXPECT_EQ(frame.At(799, 65), kBlack);
  }
}

TEST_F(MainMenu, AClickOnTheLogoHandsTheLinksAddressToThePlatform) {
  WriteLogos();
  s_.stage.Folder().Write("Website.URL", "[InternetShortcut]\r\nURL=https://example.org/quillhaven\r\n");
  CPuzzle* menu = StartMenu();
  menu->OnMouseDown(798, 30);
  menu->OnMouseDown(900, 65);
  EXPECT_TRUE(log_.Calls().empty());
  menu->OnMouseDown(799, 25);
  EXPECT_EQ(log_.Calls(), std::vector<std::string>{"url https://example.org/quillhaven"});

  // Anything but http and https is the platform's to refuse; nothing else opens it.
  log_.Clear();
  s_.stage.Folder().Write("Website.URL", "URL=file:///etc/passwd\n");
  menu->OnMouseDown(900, 45);
  EXPECT_EQ(log_.Calls(), std::vector<std::string>{"url file:///etc/passwd"});
  EXPECT_FALSE(platform::IsOpenableUrl("file:///etc/passwd"));

  log_.Clear();
  std::filesystem::remove(s_.stage.Folder() / "Website.URL");
  menu->OnMouseDown(900, 45);
  EXPECT_TRUE(log_.Calls().empty());
}

TEST_F(MainMenu, WithoutBothLogoFilesThereIsNoLogo) {
  s_.stage.Folder().Write("fsdata/logo_na.png", SolidPng(200, 40, kPlainRed));
  s_.stage.Folder().Write("website.url", "URL=https://example.org/quillhaven\n");
  CPuzzle* menu = StartMenu();
  const platform::Frame frame = Draw(900.0f, 45.0f);
  EXPECT_EQ(frame.At(900, 45), kBlack);
  menu->OnMouseDown(900, 45);
  EXPECT_TRUE(log_.Calls().empty());
}

TEST_F(MainMenu, ThePlayerActionLoadsTheLastProfileOrAsksForANewPlayer) {
  // A profile in slot 2, a damaged file in slot 3, nothing in slot 4.
  gPlayerName = u"Rowan";
  gVariableStore->SetTag(u"progress", 7);
  ASSERT_TRUE(gVariableStore->SaveSlot(2));
  s_.stage.Folder().Write("share/Quorvale Files/slot3.qvf", "EMAN");
  struct Case {
    std::int32_t slot;
    bool loads;
    // The mark that keeps the exit from saving over a slot file that did not load.
    bool failedBefore;
    bool failedAfter;
  };
  const Case cases[] = {{0, false, false, false},
                        {0, false, true, true},
                        {2, true, true, false},
                        {3, false, false, true},
                        {4, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    CPuzzle* menu = StartMenu();
    s_.stage.Events().Clear();
    gVariableStore->Clear();
    gPlayerName.clear();
    gSettings.slot = c.slot;
    gSlotLoadFailed = c.failedBefore;
    menu->OnAction(u"Player", u"", u"");
    if (c.loads) {
      EXPECT_TRUE(QueuedCommands(s_.stage.Events()).empty());
      EXPECT_EQ(gPlayerName, u"Rowan");
      EXPECT_EQ(gVariableStore->GetTag(u"progress"), 7);
    } else {
      EXPECT_EQ(QueuedCommands(s_.stage.Events()), Calls{u"buttonbox|1|||"});
      EXPECT_EQ(gPlayerName, u"");
      // The command opens the box that asks for the first player's name.
      CPopupManager popups;
      s_.stage.Events().Update(0.0f);
      ASSERT_NE(popups.CurrentBox(), nullptr);
      EXPECT_EQ(popups.CurrentBox()->Type(), 1);
    }
    EXPECT_EQ(gSlotLoadFailed, c.failedAfter);
  }
  s_.stage.Events().Clear();
  gPuzzle->OnAction(u"players", u"", u"");
  EXPECT_TRUE(QueuedCommands(s_.stage.Events()).empty());
}

// Font 2 is 16 pixels high and the others 20; every glyph's ink is as wide as
// its code less 31, so the drawn text can be read back from its quads.
class Welcome : public testing::Test {
 protected:
  static constexpr int kFontCell = 16;

  void TearDown() override { gPlayerName.clear(); }

  void Make(std::u16string_view welcome) {
    f_.emplace(
        u"header\n255\t255\t255\t255\nF0\t10\tregular\tnone\nF1\t10\tregular\tnone\nF2\t12\tregular\tnone\n",
        [](const FakeFontLibrary::Request& request) {
          const int cell = request.family == u"F2" ? kFontCell : 20;
          return std::make_unique<FakeFont>(cell, [cell](char32_t code) {
            return SolidGlyph(1, code > 31 ? static_cast<int>(code) - 31 : 1, 1, cell, 0xFF);
          });
        },
        u"key\ttext\nwelcome\t" + std::u16string(welcome) + u"\n");
    directory_.emplace(f_->dir.Path());
    menu_ = std::make_unique<CMainMenuPuzzle>();
  }
  // The text drawn, read back from the widths of its glyphs.
  std::u16string Drawn() const {
    std::u16string text;
    for (const auto& call : f_->renderer.calls) {
      for (const DrawnQuad& quad : call.Quads()) {
        EXPECT_EQ(quad.y1 - quad.y0, kFontCell);
        EXPECT_EQ(quad.y0, 732);  // one line in the middle of 724..756
        text += static_cast<char16_t>(quad.x1 - quad.x0 - 1 + 31);
      }
    }
    return text;
  }

  std::optional<InterfaceFixture> f_;
  std::optional<ScopedCurrentDirectory> directory_;
  std::unique_ptr<CMainMenuPuzzle> menu_;
};

TEST_F(Welcome, TheGreetingFillsInOnlyTheNameAndDrawsEveryOtherPercentAsItIs) {
  Make(u"%n%d%s%x");
  gPlayerName = u"A%s";
  menu_->Render();
  EXPECT_EQ(Drawn(), u"%n%dA%s%x");
}

TEST_F(Welcome, WithoutAPlayerNameNoGreetingIsDrawn) {
  Make(u"Hello%s");
  menu_->Render();
  EXPECT_TRUE(f_->renderer.calls.empty());
}

}  // namespace
