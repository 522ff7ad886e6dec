// How the lot draws: its grid glow and highlight, the structure fading in as
// it is built and out as it comes down, the upgrades' overlays, the paint
// spreading across, the progress bar and the people; its hit test and its
// half of the device-loss pair.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/resources/Numeric.h"
#include "platform/Renderer.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

// The progress bar's frame over the structures that tower above their lots,
// from the lot's centre; the bar sits inside the frame.
constexpr float kCoalPlantBarLeft = -60.0f;
constexpr float kCoalPlantBarTop = -154.0f;
constexpr float kNuclearBarLeft = -66.0f;
constexpr float kNuclearBarTop = -138.0f;
constexpr float kBarInsetX = 7.0f;
constexpr float kBarInsetY = 5.0f;
// An upgrade's recycling animation stands this far left of and above the middle.
constexpr float kRecyclingOffset = 25.0f;

// The applied upgrades drawn over the structure, in their order: either
// upgrade of a pair shows the slot's picture.
struct AppliedOverlay {
  std::int32_t residential;
  std::int32_t commercial;
  std::size_t slot;
};
constexpr std::array<AppliedOverlay, 7> kAppliedOverlays = {{
    {CLot::kResidentialThermalPaint, CLot::kCommercialThermalPaint, CLot::kPaintSlot},
    {CLot::kResidentialRecyclingBins, CLot::kCommercialRecyclingBins, CLot::kRecyclingSlot},
    {CLot::kResidentialSolarPanels, CLot::kCommercialSolarPanels, CLot::kSolarSlot},
    {CLot::kWindVanes, CLot::kWindVanes, CLot::kOverlaySlots},
    {CLot::kWaterReclamation, CLot::kWaterReclamation, CLot::kRainSlot},
    {CLot::kBikeToWork, CLot::kBikeToWork, CLot::kBikesSlot},
    {CLot::kGreenculturePackage, CLot::kGreenculturePackage, CLot::kGreencultureSlot},
}};

// The structure, work and overlay alphas of the running work at work alpha w.
struct WorkAlphas {
  std::int16_t structure;
  std::int16_t work;
  std::int16_t overlay;
};

int WholePixel(auto value) { return TruncateTo<int>(value); }

}  // namespace

void CLot::RenderCentred(CSceneObject& image, float x, float y, std::uint16_t imageAlpha) const {
  image.RenderAt(x - static_cast<float>(image.width) / 2.0f, y - static_cast<float>(image.height) / 2.0f, 0.0f,
                 imageAlpha);
}

void CLot::Render() {
  const float x = position.x;
  const float y = position.y;
  if (smartGrid_ >= 0 && smartGrid_ < kSmartGridCount && owner_ != nullptr) {
    if (C2DObject* glow = owner_->gridGlowImages[static_cast<std::size_t>(smartGrid_)].get()) {
      RenderCentred(*glow, x, y, static_cast<std::uint16_t>(smartGridLevel_));
    }
  }
  if (hovered_) {
    RenderCentred(*highlightImage_, x, y, kHalfAlpha);
  } else if (selected_) {
    RenderCentred(*highlightImage_, x, y, kKeepAlpha);
  }
  if (overlayIcon_ != nullptr) {
    RenderCentred(*overlayIcon_, x, y, kHalfAlpha);
  }
  if (backScaffold_) {
    RenderCentred(*backScaffold_, x, y, kKeepAlpha);
  }
  if (IsIdle()) {
    if ((stateFlags_[Occupied] || IsDistrict() || IsNatural() || locked_) && structureImage_) {
      const std::int16_t structureAlpha = relocating_ ? kHalfAlpha : kOpaque;
      RenderOverlays(x, y, structureAlpha, 0, structureAlpha);
    }
    if (frontAnimation_) {
      RenderCentred(*frontAnimation_, x, y, kKeepAlpha);
    }
    return;
  }
  if (!IsBeingDemolished() && !IsUnderConstruction() && !IsBeingPainted() && !IsBeingUpgraded()) {
    return;
  }
  const std::int16_t w = workAlpha_;
  WorkAlphas alphas{kOpaque, w, kOpaque};
  if (IsBeingDemolished()) {
    // Whole through the first half of the work, then fading out; the nature lot's ground fades in.
    const std::int16_t structure = w < kHalfAlpha ? static_cast<std::int16_t>(2 * w) : kOpaque;
    alphas = {structure, 0, IsNatural() ? static_cast<std::int16_t>(kOpaque - structure) : structure};
  } else if (IsUnderConstruction()) {
    alphas = {w, 0, IsDistrict() || IsNatural() ? static_cast<std::int16_t>(kOpaque - w) : w};
  } else if (upgradeInProgress_ == kResidentialGoingGreen) {
    // The old home fades out as its green self fades in.
    alphas = {static_cast<std::int16_t>(kOpaque - w), w, 0};
  }
  RenderOverlays(x, y, alphas.structure, alphas.work, alphas.overlay);
  RenderProgressBar(x, y);
  if (frontAnimation_) {
    const float offset = IsBeingUpgraded() ? kRecyclingOffset : 0.0f;
    frontAnimation_->RenderAt(std::trunc(x - static_cast<float>(frontAnimation_->width) / 2.0f) - offset,
                              std::trunc(y - static_cast<float>(frontAnimation_->height) / 2.0f) - offset, 0.0f,
                              kKeepAlpha);
  }
}

void CLot::RenderProgressBar(float x, float y) {
  const int frameWidth = barFrame_->width;
  const int structureWidth = structureImage_ ? structureImage_->width : 0;
  const int structureHeight = structureImage_ ? structureImage_->height : 0;
  float fx = x - static_cast<float>(frameWidth / 2) - static_cast<float>((structureWidth - frameWidth) / 6);
  float fy = y - static_cast<float>(structureHeight / 2);
  if (structureGroup_ == kOldCoalPlantGroup) {
    fx = x + kCoalPlantBarLeft;
    fy = y + kCoalPlantBarTop;
  } else if (structureGroup_ == kNuclearGroup) {
    fx = x + kNuclearBarLeft;
    fy = y + kNuclearBarTop;
  }
  if (fx > static_cast<float>(platform::kLogicalWidth) || fy < 0.0f ||
      fy > static_cast<float>(platform::kLogicalHeight)) {
    return;
  }
  // Left of the screen the cut starts at its edge and spans what is left of the bar.
  const float barLeft = fx + kBarInsetX;
  const float barTop = fy + kBarInsetY;
  float spanned = static_cast<float>(progressBar_->width);
  int clipLeft = WholePixel(barLeft);
  if (fx < 0.0f) {
    spanned += barLeft;
    clipLeft = 0;
  }
  const int clipWidth = WholePixel(static_cast<double>(GetActionProgress()) * static_cast<double>(spanned) + 1.0);
  barFrame_->RenderAt(fx, fy, 0.0f, kKeepAlpha);
  const int clipTop = WholePixel(barTop);
  CQuillhaven::SetDeviceViewport(platform::Rect{clipLeft, clipTop, clipLeft + std::max(clipWidth, 0),
                                                clipTop + progressBar_->height});
  progressBar_->RenderAt(barLeft, barTop, 0.0f, kKeepAlpha);
  // Back to the whole screen.
  CQuillhaven::SetDeviceViewport(std::nullopt);
}

void CLot::RenderOverlay(std::size_t slot, float x, float y, std::uint16_t overlayAlpha) {
  if (slot < kOverlaySlots) {
    RenderCentred(*overlays_[slot], x, y, overlayAlpha);
  }
}

void CLot::RenderEcoGarden(float x, float y, std::int16_t workAlpha, std::int16_t overlayAlpha) {
  if (upgradeFlags_[kEcoGardens]) {
    RenderOverlay(kEcoGardenSlot, x, y, static_cast<std::uint16_t>(overlayAlpha));
  } else if (upgradeInProgress_ == kEcoGardens) {
    RenderOverlay(kEcoGardenSlot, x, y, static_cast<std::uint16_t>(workAlpha));
  }
}

void CLot::RenderPeople(float x, float y) { RenderCentred(*peopleAnimation_, x, y, kKeepAlpha); }

void CLot::RenderOverlays(float x, float y, std::int16_t structureAlpha, std::int16_t workAlpha,
                          std::int16_t overlayAlpha) {
  const auto c = static_cast<std::uint16_t>(overlayAlpha);
  const bool people = peoplePlaying_ && peopleAnimation_;
  // An apartment's garden lies in front of it, any other garden behind.
  if (!IsApartment()) {
    RenderEcoGarden(x, y, workAlpha, overlayAlpha);
  }
  // The gardeners work behind the structure.
  if (people && peopleKind_ == 0) {
    RenderPeople(x, y);
  }
  if ((IsUnderConstruction() || IsBeingDemolished()) && (IsDistrict() || IsNatural())) {
    RenderOverlay(kGroundSlot, x, y, c);
  }
  // The paint's cut starts at the structure's corner; without a structure, at the paint's own.
  const C2DObject& paint = *overlays_[kPaintSlot];
  float left = x - static_cast<float>(paint.width) / 2.0f;
  float top = y - static_cast<float>(paint.height) / 2.0f;
  if (structureImage_) {
    RenderCentred(*structureImage_, x, y, static_cast<std::uint16_t>(structureAlpha));
    left = x - static_cast<float>(structureImage_->width) / 2.0f;
    top = y - static_cast<float>(structureImage_->height) / 2.0f;
  }
  if (IsBeingPainted()) {
    // The paint spreads from left to right as the work goes.
    const int spread = WholePixel(static_cast<double>(workAlpha) / 255.0 * paint.width + 1.0);
    const int clipLeft = WholePixel(left);
    const int clipTop = WholePixel(top);
    CQuillhaven::SetDeviceViewport(platform::Rect{clipLeft, clipTop, clipLeft + spread, clipTop + paint.height});
    overlays_[kPaintSlot]->RenderAt(left, top, 0.0f, kKeepAlpha);
    CQuillhaven::SetDeviceViewport(std::nullopt);
  }
  for (const AppliedOverlay& applied : kAppliedOverlays) {
    if (!upgradeFlags_[static_cast<std::size_t>(applied.residential)] &&
        !upgradeFlags_[static_cast<std::size_t>(applied.commercial)]) {
      continue;
    }
    if (applied.slot == kOverlaySlots) {
      if (windVanes_) {
        RenderCentred(*windVanes_, x, y, c);
      }
    } else {
      RenderOverlay(applied.slot, x, y, c);
    }
  }
  if (IsApartment()) {
    RenderEcoGarden(x, y, workAlpha, overlayAlpha);
  }
  RenderUpgradeInProgress(x, y, workAlpha);
  // Everyone else in front of it all.
  if (people && peopleKind_ != 0) {
    RenderPeople(x, y);
  }
}

void CLot::RenderUpgradeInProgress(float x, float y, std::int16_t workAlpha) {
  // The garden and the paints have their own places above.
  if (upgradeInProgress_ < 0 || upgradeInProgress_ == kEcoGardens || upgradeInProgress_ == kResidentialThermalPaint ||
      upgradeInProgress_ == kCommercialThermalPaint) {
    return;
  }
  const auto b = static_cast<std::uint16_t>(workAlpha);
  if (upgradeInProgress_ == kWindVanes) {
    if (windVanes_) {
      windVanes_->RenderAt(x - static_cast<float>(windVanes_->width) * windVanes_->scale.x / 2.0f,
                           y - static_cast<float>(windVanes_->height) * windVanes_->scale.y / 2.0f, 0.0f, b);
    }
    return;
  }
  RenderOverlay(UpgradeSlot(upgradeInProgress_), x, y, b);
}

bool CLot::HitTest(std::int16_t x, std::int16_t y, bool, bool) {
  C2DObject* image = lotImage_ ? lotImage_.get() : structureImage_.get();
  if (image == nullptr) {
    return false;
  }
  image->position.x = position.x - static_cast<float>(image->width) / 2.0f;
  image->position.y = position.y - static_cast<float>(image->height) / 2.0f;
  return image->HitTest(x, y, true, false);
}

void CLot::ForEachImage(const std::function<void(C2DObject&)>& call) {
  for (C2DObject* image : {lotImage_.get(), structureImage_.get(), highlightImage_.get(), progressBar_.get(),
                           barFrame_.get(), static_cast<C2DObject*>(windVanes_.get()),
                           static_cast<C2DObject*>(backScaffold_.get()),
                           static_cast<C2DObject*>(frontAnimation_.get()),
                           static_cast<C2DObject*>(peopleAnimation_.get())}) {
    if (image != nullptr) {
      call(*image);
    }
  }
  for (const auto& overlay : overlays_) {
    call(*overlay);
  }
}

void CLot::OnLostDevice() {
  ForEachImage([](C2DObject& image) { image.OnLostDevice(); });
}

void CLot::OnResetDevice() {
  ForEachImage([](C2DObject& image) { image.OnResetDevice(); });
}
