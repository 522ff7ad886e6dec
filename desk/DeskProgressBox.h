#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/scene/2DObject.h"

// The box a tab shows above its buttons while something runs: a text box
// centred on the closed desk's middle, a bar frame, a line of text and the
// bar's fill, cut to the share done.
class DeskProgressBox {
 public:
  static constexpr std::u16string_view kDayFill = u"interface\\tab_bar.png";
  static constexpr std::u16string_view kDayFrame = u"interface\\tab_bar_frame.png";
  static constexpr int kFont = 12;
  static constexpr int kColour = 1;

  explicit DeskProgressBox(std::u16string_view textBox);

  // Without a share (a day of no length) the bar stays empty. The fill is one
  // pixel wider than the share, so that a start shows a sliver.
  void Render(std::int32_t centre, std::u16string_view text, std::optional<float> progress) const;

  const C2DObject& DayFill() const { return *dayFill_; }
  const C2DObject& TextBox() const { return *textBox_; }

 private:
  std::unique_ptr<C2DObject> dayFill_;
  std::unique_ptr<C2DObject> dayFrame_;
  std::unique_ptr<C2DObject> textBox_;
};
