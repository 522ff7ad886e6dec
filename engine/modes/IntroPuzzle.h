#pragma once

#include <cstdint>
#include <string_view>

#include "engine/modes/Puzzle.h"

// The intro: the story as panels of the scene, each a picture with timed text
// lines that fade in over what was shown before. A click, the space key or the
// action "skip" moves on; after the last panel the scene's "done" event runs.
//
// Scene objects, found by a part of their name: "_panel<p>." the picture of
// panel p, "_panel<p>_male." its picture for a player whose "user_gender" is 1,
// "_panel<p>_text" its first line and "_panel<p>_text_<n>" line n from 2 on.
class CIntroPuzzle : public CPuzzle {
 public:
  // How long a line stays before the next; a panel of one line stays twice as long.
  static constexpr float kLineSeconds = 5.0f;
  static constexpr float kSingleLineSeconds = 10.0f;

  // Shows panel 1.
  CIntroPuzzle();
  // Stores "last_location", so "scene last_location" comes back here.
  ~CIntroPuzzle() override;

  // The children, then the panel timer.
  void Update(float dt) override;
  // Moves on at once, unless the event engine is busy.
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
  // The space key acts as a click.
  void OnKeyDown(std::uint16_t key) override;
  // "skip": stops the timer and runs the scene's "done" event.
  void OnAction(std::u16string_view name, std::u16string_view arg1, std::u16string_view arg2) override;

  // Fades in the panel's picture and first line; false when the panel has no picture.
  bool ShowPanel(std::int16_t panel);
  void NextTextLine();
  // The next panel, or the "done" event when there is none.
  void NextPanel();
  bool HasNextTextLine() const;
  bool HasNextPanel() const;

 private:
  // The timer of a panel that starts now.
  float PanelSeconds() const;
  void RunDoneEvent();

  float timer_ = 0.0f;
  std::int16_t panel_ = 1;
  std::int16_t line_ = 1;
};
