#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonBox.h"

class CodeRequests;
class CQuillhaven;

// The box that ends a won level (type 18). Over the town, with the leaf
// effect falling behind it, it counts the level's four bonuses into a running
// total one after another (days, money, energy credits, materials), then
// awards the level's stars one at a time, each adding the level's score once
// more and counting the campaign's stars up. Continue keeps the player's
// progress; replay starts the level again. Both work as soon as the box is up,
// counted or not.
//
// Opened anywhere but in the town (a scene's "buttonbox 18", the data check)
// it has no level to show: its figures stay 0, no leaves fall, and both
// buttons only close it.
class CScoreBox : public CButtonBox {
 public:
  // The counting's states, in order.
  enum State : std::int32_t {
    kOpened,
    kDays,
    kMoney,
    kEnergyCredits,
    kMaterials,
    kStars,
    kDone,
  };
  static constexpr int kContinueButton = 0;
  static constexpr int kReplayButton = 1;
  static constexpr std::u16string_view kBackground = u"interface\\score_box.png";
  static constexpr std::u16string_view kStarImage = u"interface\\score_star.png";
  static constexpr std::u16string_view kBeginSound = u"sounds\\score_begin.wav";
  static constexpr std::u16string_view kStarSound = u"sounds\\score_star.wav";

  // Its pictures and sounds.
  static void AddCodeRequests(CodeRequests& requests);

  CScoreBox() = default;
  ~CScoreBox() override;

  // The text key is not used: the box shows figures, not a text.
  void Init(std::int16_t type, std::u16string_view textKey) override;
  // The fade, then one step of the count.
  void Update(float dt) override;
  // The box, then the counters reached so far, the stars, the campaign's stars and the total.
  void Render() override;
  // Once up, Escape and Enter both continue.
  void OnKey(std::uint16_t character) override;
  // Continue: the won level's progress is kept, then the box closes.
  void OnConfirm() override;
  // Replay: the queue is dropped, the level restarts and its district starts again.
  void OnCancel() override;

  State GetState() const { return state_; }
  // The four counters as shown (0 days, 1 money, 2 energy credits, 3 materials).
  std::int32_t ShownBonus(int index) const { return shownBonus_.at(static_cast<std::size_t>(index)); }
  std::int32_t ShownTotal() const { return shownTotal_; }
  std::int32_t FinalTotal() const { return finalTotal_; }
  std::int32_t ShownStars() const { return shownStars_; }
  std::int32_t ShownCampaignStars() const { return shownCampaignStars_; }
  std::int32_t LevelStars() const { return levelStars_; }

 protected:
  std::vector<C2DObject*> OwnImages() override;

 private:
  // One counter's step toward its bonus; true once it stands at the bonus.
  bool CountUp(std::size_t index, std::int32_t step);
  void AwardStar(float dt);

  std::unique_ptr<C2DObject> starImage_;
  State state_ = kOpened;
  // The level's bonuses and what is shown of them, in counting order.
  std::array<std::int32_t, 4> bonus_{};
  std::array<std::int32_t, 4> shownBonus_{};
  std::int32_t levelStars_ = 0;
  std::int32_t shownTotal_ = 0;
  std::int32_t finalTotal_ = 0;
  std::int32_t shownStars_ = 0;
  std::int32_t shownCampaignStars_ = 0;
  // What one star adds to the total.
  std::int32_t scorePerStar_ = 0;
  float starClock_ = 0.0f;
  // The level's counting speed (points a second) and the seconds between stars.
  float pointsPerSecond_ = 0.0f;
  float starInterval_ = 0.0f;
};
