#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/InterfaceTextTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextureFont.h"
#include "platform/Rect.h"

class C2DObject;
class ICompletionTarget;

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

// The screen fade of the "fade" and "fadea" commands: 8 alpha a step, a step
// every hundredth of a second at most, so 32 steps from clear to black.
inline constexpr std::int16_t kScreenFadeStep = 8;
inline constexpr float kScreenFadeInterval = 0.01f;

// Cursor kinds that a game mode's GetCursor gives; any other value is the plain cursor.
inline constexpr std::int16_t kNoCursor = -1;
inline constexpr std::int16_t kPulsingCursor = 1;
// The only cursor number of a scene object that counts: it asks for the pulse.
inline constexpr std::int16_t kObjectPulseCursor = 11;

// The interface service: the game's fonts and text colours from
// "text\font.txt", the interface texts of "text\interface.txt", and the
// drawing of text, the full-screen veil and lines. Fonts and colours are
// addressed by their index in the font table.
//
// It also stands between the player and the game: the screen fade (a black
// veil stepping toward opaque or clear, which reports "fade" when it ends),
// the game's own mouse cursor, and the routing of the mouse and keys that the
// window hands over while no box is up.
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

  // Each frame: the cursor's pulse and place, the screen fade, the object under the mouse.
  void Update(float dt);
  // Each frame, over everything else: the cursor, then the fade's veil.
  void Render();

  // Starts the screen fade from black (in) or clear (out, kOut); every other
  // direction counts as in. The listener, or else the event engine, is told
  // "fade" when it ends.
  void StartFade(FadeDirection direction, ICompletionTarget* listener, std::int16_t step, float interval);
  // One step at most per frame, once the interval has passed.
  void UpdateFade(float dt);
  // A finished fade-out: black, with no step pending, until a fade in.
  void SetFadedOut();
  // kNone when no fade runs and the screen is not held black.
  FadeDirection GetFadeDirection() const { return fadeDirection_; }
  std::int16_t GetFadeAlpha() const { return fadeAlpha_; }
  // An event engine that goes is told nothing more.
  void ForgetFadeListener(const ICompletionTarget* listener);

  void LoadCursors();
  // The cursor at the mouse, pulsing when the object's number or the game
  // mode's kind asks for it; nothing where the game shows no cursor.
  void DrawCursor(std::int16_t objectCursor);
  // Toggled every 0.33 seconds: the pulse's phase, which the town also draws with.
  bool BlinkFlag() const { return blinkFlag_; }

  // False while a fade runs or the screen is held black, while the event
  // engine locks input, and while the game mode is busy.
  bool IsInputAllowed() const;
  // The left button: a scene object's event takes the press; otherwise the
  // object, then the open dialogue and the game mode see it.
  void OnMouseDown(std::int16_t x, std::int16_t y);
  void OnMouseUp(std::int16_t x, std::int16_t y);
  void OnRightMouseDown(std::int16_t x, std::int16_t y);
  // The scene's hot keys, the game mode, the dialogue, then Escape's menu and P's pause.
  void OnKeyDown(std::uint16_t key);
  // The object under the mouse, borrowed from the current scene; null when none.
  CSceneObject* HoverObject() const { return hoverObject_; }
  // A scene object that goes lets go of itself.
  void ClearHoverObject() { hoverObject_ = nullptr; }

  // The font of a slot; null when the slot is empty or out of range.
  CTextureFont* Font(int index) const;
  // The colour of a slot; 0 when it was never read or is out of range.
  std::uint32_t Colour(int index) const;

 private:
  void InstallArchiveFonts();
  void ReadFontTable();
  void UpdateBlink(float dt);
  void ReportFadeDone();
  // The Escape menu and the P pause, once nothing else has taken the key.
  void OnGameKey(std::uint16_t key);

  std::array<std::unique_ptr<CTextureFont>, kInterfaceFontCount> fonts_;
  std::array<std::uint32_t, kInterfaceColourCount> colours_{};
  std::vector<InterfaceTextEntry> interfaceTexts_;

  FadeDirection fadeDirection_ = FadeDirection::kNone;
  std::int16_t fadeAlpha_ = 0;
  // Positive while fading out, negative while fading in.
  std::int16_t fadeStep_ = 0;
  float fadeInterval_ = 0.0f;
  // 0 or less: no step pending.
  float fadeTimer_ = 0.0f;
  ICompletionTarget* fadeListener_ = nullptr;

  static constexpr float kBlinkSeconds = 0.33f;
  bool blinkFlag_ = false;
  float blinkTimer_ = kBlinkSeconds;
  CSceneObject* hoverObject_ = nullptr;
  // The cursor, and the pulse drawn over it; both made in the constructor.
  std::unique_ptr<C2DObject> cursor_;
  std::unique_ptr<C2DObject> pulse_;
};

extern CInterfaceManager* gInterfaceManager;
