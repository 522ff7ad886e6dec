#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/InterfaceTextTable.h"
#include "engine/ui/TextureFont.h"
#include "platform/Rect.h"

inline constexpr int kInterfaceFontCount = 13;
inline constexpr int kInterfaceColourCount = 7;
// Colour slot 2 also colours the shadow and stroke copies of every font.
inline constexpr int kEffectColour = 2;

// Layout flags of DrawTextInRect.
inline constexpr std::uint32_t kTextCentre = 0x1;
inline constexpr std::uint32_t kTextRight = 0x2;  // wins over centre
inline constexpr std::uint32_t kTextMiddle = 0x4;
inline constexpr std::uint32_t kTextBottom = 0x8;  // wins over middle
inline constexpr std::uint32_t kTextTight = 0x100;  // lines 3/4 of a line height apart
inline constexpr std::uint32_t kTextRule = 0x1000;  // a line through each line of text

// The interface service: the game's fonts and text colours from
// "text\font.txt", the interface texts of "text\interface.txt", and the
// drawing of text, the full-screen veil and lines. Fonts and colours are
// addressed by their index in the font table.
class CInterfaceManager {
 public:
  CInterfaceManager();
  virtual ~CInterfaceManager();
  CInterfaceManager(const CInterfaceManager&) = delete;
  CInterfaceManager& operator=(const CInterfaceManager&) = delete;

  void LoadInterfaceText();
  // The whole text of the key (A to Z folded); "Interface Text Not Found" and
  // false when the table has no such key. Callers show the text either way.
  bool GetInterfaceText(std::u16string_view key, std::u16string& text) const;
  // Installs the archives' TrueType files, reads the font table and builds its fonts.
  void LoadFonts();

  // One text whose top left is (x, y), with the font's shadow or stroke when
  // drawn opaque (alpha 255).
  void DrawText(int font, float x, float y, int colour, std::u16string_view text, int alpha);
  // (0, 0) for an empty font slot.
  TextSize GetTextExtent(int font, std::u16string_view text) const;
  // The text aligned in the rectangle by the layout flags, wrapped at spaces
  // when it is wider than the rectangle.
  void DrawTextInRect(int font, const platform::Rect& rect, int colour, std::u16string_view text, int alpha,
                      std::uint32_t flags);
  // The number of wrapped lines; size gets the widest line and the height of
  // the block as DrawTextInRect lays it out.
  int MeasureWrappedText(int font, const platform::Rect& rect, std::u16string_view text, TextSize& size,
                         std::uint32_t flags) const;
  // Black over the whole screen at that alpha; nothing at 0.
  void DrawFadeRect(int alpha);
  void DrawLine(int x1, int y1, int x2, int y2, std::uint32_t colour);

  void OnLostDevice();
  void OnResetDevice();

  // The font of a slot; null when the slot is empty or out of range.
  CTextureFont* Font(int index) const;
  // The colour of a slot; 0 when it was never read or is out of range.
  std::uint32_t Colour(int index) const;

 private:
  void InstallArchiveFonts();
  void ReadFontTable();

  std::array<std::unique_ptr<CTextureFont>, kInterfaceFontCount> fonts_;
  std::array<std::uint32_t, kInterfaceColourCount> colours_{};
  std::vector<InterfaceTextEntry> interfaceTexts_;
};

extern CInterfaceManager* gInterfaceManager;
