// The achievements' text file from data ("text\achievements.txt"): the
// achievement box of every number the game opens it with, locked and earned,
// and of numbers without a line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desk/AchievementBox.h"
#include "engine/resources/WideText.h"
#include "engine/ui/ButtonBox.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// What the box keeps of a description.
constexpr std::size_t kBoxTextUnits = 255;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin({{std::u16string(CAchievementBox::kTextFile), std::vector<std::uint8_t>(data, data + size)}});
  for (const char16_t* text : {u"0", u"-0", u"1", u"-7", u"44", u"45", u"-32768", u"99999", u""}) {
    CAchievementBox box;
    box.Init(kAchievementBox, text);
    FuzzCheck(box.Title().size() <= CAchievementBox::kTitleUnits, "a title within what the box holds");
    FuzzCheck(box.Text().size() <= kBoxTextUnits, "a description within the box's text");
    FuzzCheck(box.Number() >= 0 && box.Number() <= 32767, "the number read as its 16 bits");
    box.Render();
  }
  stage.End();
  return 0;
}
