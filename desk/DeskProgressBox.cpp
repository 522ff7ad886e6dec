// The running work's box above a tab's buttons.
#include "desk/DeskProgressBox.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Numeric.h"
#include "engine/ui/InterfaceManager.h"
#include "town/Quillhaven.h"

namespace {

constexpr float kTextBoxX = 8.0f;
constexpr float kFrameX = 12.0f;
constexpr std::int32_t kFrameDy = 2;
constexpr float kTextX = 16.0f;
constexpr std::int32_t kTextGap = 2;
constexpr std::int32_t kFillX = 20;
constexpr float kFillDy = 8.0f;
constexpr std::int32_t kScreenWidth = 1024;

}  // namespace

DeskProgressBox::DeskProgressBox(std::u16string_view textBox)
    : dayFill_(MakeImage(kDayFill)), dayFrame_(MakeImage(kDayFrame)), textBox_(MakeImage(textBox)) {}

void DeskProgressBox::Render(std::int32_t centre, std::u16string_view text, std::optional<float> progress) const {
  textBox_->RenderAt(kTextBoxX, static_cast<float>(centre - textBox_->height / 2), 0.0f, CSceneObject::kKeepAlpha);
  dayFrame_->RenderAt(kFrameX, static_cast<float>(centre + kFrameDy), 0.0f, CSceneObject::kKeepAlpha);
  if (gInterfaceManager != nullptr) {
    const std::int32_t height = gInterfaceManager->GetTextExtent(kFont, text).cy;
    // The text's height is taken off so that it ends 2 above the centre: 16 high at centre 700, it
    // starts at 682.
    gInterfaceManager->DrawText(kFont, kTextX, static_cast<float>(centre - height - kTextGap), kColour, text, 255);
  }
  // Without a finite progress the box keeps its frame and text but gets no fill.
  if (!progress || !std::isfinite(*progress)) {
    return;
  }
  const float fillY = static_cast<float>(centre) + kFillDy;
  const auto top = TruncateTo<std::int32_t>(fillY);
  // A fill 200 wide at progress 0.5 shows 101 pixels; the added 1 leaves a sliver at 0. The clamp
  // keeps a negative or huge progress from giving an impossible width.
  const std::int32_t width =
      std::clamp(TruncateTo<std::int32_t>(static_cast<float>(dayFill_->width) * *progress + 1.0f), 0, kScreenWidth);
  // The fill is drawn at full size and the viewport cuts it off at the width, so its picture is
  // not squeezed.
  CQuillhaven::SetDeviceViewport(platform::Rect{kFillX, top, kFillX + width, top + dayFill_->height});
  dayFill_->RenderAt(static_cast<float>(kFillX), fillY, 0.0f, CSceneObject::kKeepAlpha);
  // Lifts the cut, which would otherwise apply to whatever is drawn next.
  CQuillhaven::SetDeviceViewport(std::nullopt);
}
