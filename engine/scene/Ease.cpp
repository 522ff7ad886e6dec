#include "engine/scene/Ease.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// How far along the way the value is at u of the duration; nothing for a kind that is none of the four.
std::optional<float> Curve(EaseKind kind, float u) {
  switch (kind) {
    case EaseKind::kIn:
      return 1.0f - std::cos(u * kPi / 2.0f);
    case EaseKind::kOut:
      return std::sin(u * kPi / 2.0f);
    case EaseKind::kInOut:
      return (1.0f - std::cos(u * kPi)) / 2.0f;
    case EaseKind::kLinear:
      return u;
  }
  return std::nullopt;
}

}  // namespace

void Ease(EaseKind kind, float t, float start1, float change1, float start2, float change2, float duration,
          float& out1, float& out2) {
  // No time to take: the way is done, with no division by the nothing.
  const bool done = !(duration > 0.0f);
  std::optional<float> f = Curve(kind, done ? 1.0f : t / duration);
  if (!f) {
    return;
  }
  if (done) {
    f = 1.0f;
  }
  out1 = start1 + change1 * *f;
  out2 = start2 + change2 * *f;
}
