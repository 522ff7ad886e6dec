#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/ButtonBox.h"

// The box a won level's script shows (type 18): its interface text with the
// level's score filled in, "%1" the score total, "%2" the level's stars and
// "%3" the campaign's, each as a whole number; every other "%" stays as it
// is. One button goes on, keeping the player's progress.
class CScoreNotice : public CButtonBox {
 public:
  static constexpr std::u16string_view kOkImage = u"interface\\ok.png";
  static constexpr std::u16string_view kOkHoverImage = u"interface\\ok_over.png";

  void Init(std::int16_t type, std::u16string_view textKey) override;
  void OnConfirm() override;
};
