#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonBox.h"

class CodeRequests;

// The font of the players' names in the profile boxes.
inline constexpr int kProfileNameFont = 9;

// The player profiles, one a save slot: the list of names with the current
// one glowing, a click on a name switches to that player, and the buttons
// add a player (the name box over this one), delete the current one (a
// question over this one) or close the box.
class CPlayersBox : public CButtonBox {
 public:
  static constexpr int kMaxProfiles = 5;
  static constexpr int kNewButton = 0;
  static constexpr int kDeleteButton = 1;
  static constexpr int kDoneButton = 2;
  // The interface text of the question whether to delete the chosen player.
  static constexpr std::u16string_view kConfirmDeleteKey = u"confirmdel";

  // What it asks for of its own accord (engine/resources/CodeRequests.h):
  // the question whether to delete a player.
  static void AddCodeRequests(CodeRequests& requests);

  // A listed profile and the slot whose file holds it. The list stands in
  // slot order without gaps, whatever gaps the slot files have.
  struct Profile {
    std::u16string name;
    std::int16_t slot = 0;
  };

  CPlayersBox() = default;
  ~CPlayersBox() override;

  // Lists the profiles of the slot files.
  void Init(std::int16_t type, std::u16string_view textKey) override;
  void Render() override;
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
  // Enter and Escape close it like done.
  void OnKey(std::uint16_t character) override;

  // A new profile of that name, or the existing profile of that name (A to
  // Z folded) made current with the "taken" notice to follow; nothing when
  // every slot has a file.
  void AddPlayer(std::u16string_view name, std::uint16_t gender);
  // Deletes the current profile; the ones after it move down a slot each.
  void DeletePlayer();

  const std::vector<Profile>& Profiles() const { return profiles_; }
  const platform::Rect& NameRect(int position) const { return nameRects_.at(static_cast<size_t>(position)); }

 protected:
  std::vector<C2DObject*> OwnImages() override;

 private:
  void ReadProfiles();
  // New at five profiles and delete at one (or none) are disabled.
  void UpdateButtons();
  // The list position of the current profile; -1 when it is not listed.
  int CurrentPosition() const;
  // Closes the box and writes the settings and the current profile.
  void Done();

  std::vector<Profile> profiles_;
  std::array<platform::Rect, kMaxProfiles> nameRects_;
  std::unique_ptr<C2DObject> glow_;
};

// The players box held beneath the current box (the name box's and the
// delete question's); null when none is.
CPlayersBox* HeldPlayersBox();
