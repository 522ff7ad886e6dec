#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/modes/Puzzle.h"

class CodeRequests;

// The splash: up to two pictures from loose files beside the program
// ("fsdata\splash2.jpg", then "fsdata\splash1.jpg"), each for a few seconds,
// then the main menu. The scene supplies the object that shows them.
class CSplashPuzzle : public CPuzzle {
 public:
  // How long each picture stays, fades included.
  static constexpr float kPictureSeconds = 3.5f;
  // The pictures are numbered 1 and 2.
  static constexpr std::uint16_t kPictureCount = 2;

  // "fsdata\splash<number>.jpg" beside the program.
  static std::u16string PicturePath(std::uint16_t number);

  // What it asks for of its own accord (engine/resources/CodeRequests.h):
  // the pictures a player's copy shows.
  static void AddCodeRequests(CodeRequests& requests);

  // Shows the higher-numbered picture that exists.
  CSplashPuzzle();

  // The picture timer; there are no children to update.
  void Update(float dt) override;
  // "splash": shows the current picture.
  void OnAction(std::u16string_view name, std::u16string_view arg1, std::u16string_view arg2) override;
  // No mouse cursor over the pictures.
  std::int16_t GetCursor() override;

 private:
  void ShowPicture();

  float timer_ = 0.0f;
  std::uint16_t pictureNumber_ = 1;
  // The next step's commands are queued and its fade runs: on a machine that
  // draws a few frames a second the fade outlasts a picture's time, and the
  // step must not be queued again (a second "action player" asked for the
  // first player's name twice).
  bool stepQueued_ = false;
};
