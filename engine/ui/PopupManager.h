#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/ui/ButtonBox.h"

class CodeRequests;

// The game's modal boxes and the pause. It owns the box on screen and at most
// one box held beneath it (the box that was current when the current one
// opened): the held box is drawn under the current one, takes no input and
// comes back when the current one closes. It makes the box class of a type,
// hands the box the frame's update, drawing and input, and reports each
// closing to the event engine with the word of its type, so that a script
// command that opened a box waits until the player has answered; only that
// command hears the word, never a later one nor one that a box beneath
// belongs to. The pause is
// a dark veil with the interface text "pause" over everything until a click
// or the P key.
class CPopupManager {
 public:
  // Dim states.
  static constexpr std::uint16_t kNoDim = 0;
  static constexpr std::uint16_t kDimming = 1;  // fading in or full
  static constexpr std::uint16_t kUndimming = 2;
  static constexpr float kFullDim = 224.0f;
  static constexpr float kDimSpeed = 500.0f;  // alpha a second
  // The interface texts over the pause veil and of the notice that a name is taken.
  static constexpr std::u16string_view kPauseKey = u"pause";
  static constexpr std::u16string_view kTakenKey = u"taken";

  // What it asks for of its own accord (engine/resources/CodeRequests.h): the
  // texts of the pause and of the notice that a name is taken.
  static void AddCodeRequests(CodeRequests& requests);

  CPopupManager();
  virtual ~CPopupManager();
  CPopupManager(const CPopupManager&) = delete;
  CPopupManager& operator=(const CPopupManager&) = delete;

  // Opens a box of the type with the text of the key (none when empty). The
  // current box goes beneath it as the held box, in place of a box held
  // before, which is deleted (its word reported); a current box that is
  // already closing is finished instead (its word reported), so the new box
  // opens over the held one. With replace current, the current box is deleted
  // without a word. The command running now owns the new box unless the held
  // box is already its own.
  void ShowBox(std::int16_t type, std::u16string_view textKey, bool replaceCurrent);
  // The next update removes the current box, without its fade-out.
  void CloseCurrent();
  // The pause veil, the current box, then a box that has closed.
  void Update(float dt);
  // The held box, the current box, then the pause veil with its text.
  void Render();
  // The pause is on, or the in-game menu is current or held.
  bool IsModal() const;
  // Starts the pause: the veil fades in, or is full at once. Not while a pause
  // runs or the in-game menu is current or held.
  void Pause(bool fadeIn);
  // The veil fades out.
  void Unpause();
  // While the pause is on a click only ends it.
  void OnMouseDown(std::int16_t x, std::int16_t y);
  void OnMouseUp(std::int16_t x, std::int16_t y);
  // The current box first; then P ends a pause whose veil is full.
  void OnChar(std::uint16_t character);
  void OnLostDevice();
  void OnResetDevice();

  // A box is up or the pause veil shows: input and the frame go this way.
  bool IsActive() const { return active_; }
  // The current box is fading out after its answer.
  bool IsClosing() const { return current_ != nullptr && current_->IsClosing(); }
  std::uint16_t DimState() const { return dimState_; }
  float DimAlpha() const { return dimAlpha_; }
  CButtonBox* CurrentBox() const { return current_.get(); }
  CButtonBox* HeldBox() const { return held_.get(); }
  // The players box sets this when a new name is taken: the "taken" notice
  // then follows the closing of the current box.
  void SetNameTaken(bool taken) { nameTaken_ = taken; }
  bool IsNameTaken() const { return nameTaken_; }

 private:
  // Deletes a box whose fade-out has ended and tells the event engine.
  void FinishClosing();
  // The box's closing word, while the command that opened it still runs.
  static void ReportClosing(const CButtonBox& box);

  bool active_ = false;
  std::uint16_t dimState_ = kNoDim;
  float dimAlpha_ = 0.0f;
  std::unique_ptr<CButtonBox> current_;
  std::unique_ptr<CButtonBox> held_;
  bool nameTaken_ = false;
};

extern CPopupManager* gPopupManager;

// The word the event engine hears when a box of the type closes.
std::u16string_view ClosingWordOfBox(std::int16_t type);

// Game time stands still while the pause veil shows.
bool IsPauseDimming();

// While a box is up or the pause veil shows, input and the scene's update go
// the pop-up manager's way.
bool PopupBoxActive();
