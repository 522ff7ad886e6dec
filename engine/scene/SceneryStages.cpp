#include <string>
#include <string_view>

#include "engine/modes/Puzzle.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/Random.h"
#include "engine/sound/SoundManager.h"
#include "platform/Renderer.h"

// How a district scene changes as the town turns green. The scene files
// decide which objects take part, by the parts of their names.

namespace {

// A bought upgrade fades in over 128 steps of 0.025 s.
constexpr std::uint16_t kUpgradeFadeStep = 2;
constexpr std::uint16_t kBannerFadeStep = CSceneObject::kDefaultFadeStep;
constexpr int kBikePathSparkles = 10;
// A level's end shows at least this many sparkles, and the foliage makes at most the other.
constexpr int kLevelCompleteSparkles = 15;
constexpr int kFoliageSparkleLimit = 20;
constexpr std::uint16_t kLevelCompleteMode = 2;
constexpr std::uint16_t kLastTintedStage = 5;
constexpr float kTintPerStage = 0.125f;
// The banner's band: centred across, and in the 540 pixels from y 130 down.
constexpr int kBannerBandHeight = 540;
constexpr int kBannerBandTop = 130;

constexpr std::u16string_view kFoliage = u"\\foliage\\";
constexpr std::u16string_view kPng = u".png";
// A variant's ending replaces this many characters of the plain name: its ".png" or ".jpg".
constexpr std::size_t kPlainEndingLength = 4;
constexpr std::u16string_view kPngA = u"_A.png";
constexpr std::u16string_view kPngB = u"_B.png";
constexpr std::u16string_view kJpgA = u"_A.jpg";
constexpr std::u16string_view kJpgB = u"_B.jpg";

void Sparkle(int x, int y) {
  if (gPuzzle != nullptr) {
    gPuzzle->AddSparkle(x, y);
  }
}

// A sparkle somewhere over the town: y from the first draw, x from the second.
void SparkleAnywhere() {
  const int y = Random() % 500 + 150;
  const int x = Random() % 976 + 24;
  Sparkle(x, y);
}

void SparkleAtCentre(const CSceneObject& object) {
  Sparkle(TruncateTo<int>(object.position.x + object.width / 2), TruncateTo<int>(object.position.y + object.height / 2));
}

void ShowUpgradeObject(CSceneObject& object, bool fade) {
  if (fade) {
    object.SetFadeStep(kUpgradeFadeStep);
    object.StartFade(FadeDirection::kIn, nullptr);
  } else {
    // No fade: whole at once.
    object.StartFade(FadeDirection::kNone, object.CompletionTarget());
  }
}

// The swaps build every variant from the name the scene file gave: it is kept
// as the previous image name at the first swap and stays, so neither a second
// stage in one visit nor a return to the plain picture builds on a variant.
const std::u16string& SwapBase(const CSceneObject& object) {
  return object.previousImageName.empty() ? object.name : object.previousImageName;
}

// Loads the candidate in place of the picture unless it is the picture already.
bool SwapTo(CSceneObject& object, const std::u16string& candidate) {
  if (EqualsNoCase(candidate, object.name)) {
    return false;
  }
  if (object.previousImageName.empty()) {
    object.previousImageName = object.name;
  }
  object.Load(candidate);
  return true;
}

// The base with its last four characters replaced by the ending, when the archives have that file.
bool SwapToVariant(CSceneObject& object, std::u16string_view ending) {
  const std::u16string& base = SwapBase(object);
  if (base.size() < kPlainEndingLength) {
    return false;
  }
  const std::u16string candidate = base.substr(0, base.size() - kPlainEndingLength) + std::u16string(ending);
  if (gArchiveManager == nullptr || !gArchiveManager->FileExists(candidate)) {
    return false;
  }
  return SwapTo(object, candidate);
}

// Back to the plain picture, once there has been a swap.
bool SwapToBase(CSceneObject& object) {
  return !object.previousImageName.empty() && SwapTo(object, object.previousImageName);
}

bool IsFoliagePicture(const CSceneObject& object) {
  return ContainsNoCase(object.name, kFoliage) && ContainsNoCase(object.name, kPng);
}

bool IsBackground(const CSceneObject& object) {
  return ContainsNoCase(object.name, u"\\backgrounds\\") &&
         (ContainsNoCase(object.name, u"_back") || ContainsNoCase(object.name, u"_bkgd"));
}

// A picture that is plain at stage 0 and from stage 4, "_A" at stage 1 and "_B" at 2 and 3.
bool SwapByStage(CSceneObject& object, std::uint16_t stage, std::u16string_view endingA,
                 std::u16string_view endingB) {
  switch (stage) {
    case 1:
      return SwapToVariant(object, endingA);
    case 2:
    case 3:
      return SwapToVariant(object, endingB);
    default:
      return SwapToBase(object);
  }
}

// Foliage greens further: leafy at 1 and 2, every other one in bloom at 3,
// all in bloom at 4, and at 5 the other half (the half left leafy at 3).
bool SwapFoliage(CSceneObject& object, std::uint16_t stage, bool& alternate) {
  switch (stage) {
    case 1:
    case 2:
      return SwapToVariant(object, kPngA);
    case 3: {
      const bool swapped = SwapToVariant(object, alternate ? kPngA : kPngB);
      alternate = !alternate;
      return swapped;
    }
    case 4:
      return SwapToVariant(object, kPngB);
    case 5: {
      const bool swapped = alternate && SwapToVariant(object, kPngB);
      alternate = !alternate;
      return swapped;
    }
    default:
      return SwapToBase(object);
  }
}

bool SwapRiver(CSceneObject& river, std::uint16_t stage) {
  // The river's stage animations are loaded without a look: a missing one shows nothing.
  switch (stage) {
    case 1:
      return SwapTo(river, std::u16string(CScene::kRiverStageA));
    case 2:
    case 3:
      return SwapTo(river, std::u16string(CScene::kRiverStageB));
    default:
      return SwapToBase(river);
  }
}

}  // namespace

void CScene::ShowBikePaths(bool fade, bool sparkle) {
  CSceneObject* paths = FindObject(u"bikepaths.png", 1, 0);
  if (paths == nullptr) {
    return;
  }
  ShowUpgradeObject(*paths, fade);
  if (sparkle) {
    for (int i = 0; i < kBikePathSparkles; ++i) {
      SparkleAnywhere();
    }
  }
}

void CScene::ShowSpeedBumps(bool fade, bool sparkle) { ShowNumberedObjects(u"speed_bump_", fade, sparkle); }

void CScene::ShowBusStops(bool fade, bool sparkle) { ShowNumberedObjects(u"bus_stop_", fade, sparkle); }

void CScene::ShowScooterStands(bool fade, bool sparkle) { ShowNumberedObjects(u"scooter_stand_", fade, sparkle); }

void CScene::ShowNumberedObjects(std::u16string_view namePart, bool fade, bool sparkle) {
  for (std::uint16_t n = 1; CSceneObject* object = FindObject(namePart, n, 0); ++n) {
    ShowUpgradeObject(*object, fade);
    if (sparkle) {
      SparkleAtCentre(*object);
    }
  }
}

void CScene::StartLevelCompleteShow() {
  if (gSoundManager != nullptr) {
    gSoundManager->Play(kLevelCompleteSound, false, nullptr);
  }
  SetBannerState(kBannerWaiting);
  CSceneObject* banner = FindObject(u"levelcomplete", 1, 0);
  if (banner == nullptr) {
    return;
  }
  banner->SetFadeStep(kBannerFadeStep);
  banner->StartFade(FadeDirection::kIn, nullptr);
  banner->position.x = static_cast<float>((platform::kLogicalWidth - banner->width) / 2);
  banner->position.y = static_cast<float>((kBannerBandHeight - banner->height) / 2 + kBannerBandTop);
}

void CScene::ShowGreenStage(std::uint16_t stage, std::uint16_t, std::uint16_t mode) {
  const bool levelComplete = mode == kLevelCompleteMode;
  if (levelComplete) {
    StartLevelCompleteShow();
  }
  int sparkles = 0;
  bool alternate = false;
  for (const auto& owned : objects_->Objects()) {
    CSceneObject& object = *owned;
    if (object.TypeTag() == kLotTag) {
      CSceneObject* picture = object.StructurePicture();
      if (picture != nullptr && IsFoliagePicture(*picture) && SwapByStage(*picture, stage, kPngA, kPngB) &&
          levelComplete) {
        Sparkle(TruncateTo<int>(object.position.x), TruncateTo<int>(object.position.y));
        ++sparkles;
      }
    } else if (IsBackground(object)) {
      SwapByStage(object, stage, kJpgA, kJpgB);
    } else if (ContainsNoCase(object.name, u"\\effects\\")) {
      if (stage <= kLastTintedStage) {
        const float tint = static_cast<float>(stage) * kTintPerStage;
        object.material.diffuse = {tint, tint, tint, 1.0f};
      } else {
        object.Hide();
      }
    } else if (IsFoliagePicture(object)) {
      if (SwapFoliage(object, stage, alternate) && levelComplete && gPuzzle != nullptr && Random() % 2 == 1 &&
          sparkles < kFoliageSparkleLimit) {
        SparkleAtCentre(object);
        ++sparkles;
      }
    } else if (IsRiver(object)) {
      SwapRiver(object, stage);
    }
  }
  if (levelComplete) {
    for (; sparkles < kLevelCompleteSparkles; ++sparkles) {
      SparkleAnywhere();
    }
  }
}

bool CScene::IsRiver(const CSceneObject& object) {
  return object.TypeTag() == kAnimationTag && ContainsNoCase(object.name, u"\\foliage\\river");
}

void CScene::AddCodeRequests(CodeRequests& requests) {
  requests.AddSounds(u"the scenery stages", {kLevelCompleteSound});
}
