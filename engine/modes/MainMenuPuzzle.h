#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/modes/Puzzle.h"
#include "engine/scene/2DObject.h"
#include "platform/Rect.h"

class CodeRequests;

// The main menu: greets the current player, shows a logo from loose files
// that opens the link file "website.url", and answers the action "player" by
// loading the last profile or asking for a new player. The scene supplies the
// pictures and buttons.
class CMainMenuPuzzle : public CPuzzle {
 public:
  static constexpr platform::Rect kWelcomeRect{251, 724, 774, 756};
  // The logo's right edge and its top.
  static constexpr int kLogoRight = 999;
  static constexpr int kLogoTop = 25;
  // The logo's two pictures beside the program: plain, and under the mouse.
  static constexpr std::u16string_view kPlainLogo = u"fsdata\\logo_na.png";
  static constexpr std::u16string_view kActiveLogo = u"fsdata\\logo_a.png";
  // The interface text of the welcome line; its "%s" is the player's name.
  static constexpr std::u16string_view kWelcomeKey = u"welcome";

  // What it asks for of its own accord (engine/resources/CodeRequests.h):
  // the welcome text and the logo's pictures.
  static void AddCodeRequests(CodeRequests& requests);

  // The logos, when both of their files are beside the program, and whether they link.
  CMainMenuPuzzle();
  ~CMainMenuPuzzle() override;

  // The welcome line and the logo; there are no children to draw.
  void Render() override;
  // A click on the logo opens the link file.
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
  // "player": loads the last profile, or opens the box for a new player's name.
  void OnAction(std::u16string_view name, std::u16string_view arg1, std::u16string_view arg2) override;
  void OnLostDevice() override;
  void OnResetDevice() override;

 private:
  // Whether the point is on the logo and the logo has a link to open.
  bool OnLinkedLogo(int x, int y) const;

  // Both or neither.
  std::unique_ptr<C2DObject> plainLogo_;
  std::unique_ptr<C2DObject> activeLogo_;
  std::int16_t logoX_ = 0;
  std::int16_t logoY_ = 0;
  // Whether the link file "website.url" was beside the program when the menu was made.
  bool linked_ = false;
};
