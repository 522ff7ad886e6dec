#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonBox.h"

// Help: four pages turned with previous and next (round from the last to
// the first), and a credits page that the credits button swaps in and out.
class CHelpBox : public CButtonBox {
 public:
  static constexpr int kOkButton = 0;
  static constexpr int kCreditsButton = 1;
  static constexpr int kPreviousButton = 2;
  static constexpr int kNextButton = 3;
  static constexpr std::int16_t kPageCount = 4;

  CHelpBox() = default;
  ~CHelpBox() override;

  void Init(std::int16_t type, std::u16string_view textKey) override;
  // The box, then the credits or the current page.
  void Render() override;
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
  // Into or out of the credits; the page stays as it was.
  void ToggleCredits();

  bool IsCreditsMode() const { return creditsMode_; }
  std::int16_t Page() const { return page_; }

 protected:
  std::vector<C2DObject*> OwnImages() override;

 private:
  bool creditsMode_ = false;
  std::int16_t page_ = 0;
  std::unique_ptr<C2DObject> credits_;
  std::array<std::unique_ptr<C2DObject>, kPageCount> pages_;
  // The credits button's images of the other mode ("help" in the credits,
  // "credits" on the pages), swapped in when the mode changes.
  std::unique_ptr<C2DObject> otherNormal_;
  std::unique_ptr<C2DObject> otherHover_;
  // Where every picture lies.
  platform::Point pictureCorner_;
};
