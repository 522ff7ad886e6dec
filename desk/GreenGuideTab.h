#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "desk/DeskProgressBox.h"
#include "desk/DeskTab.h"

class CQuillhaven;
class CodeRequests;

// The desk's second tab: green research and the green guide's facts. Its
// first group offers three research categories and a fact; a category opens
// one research button per technology. While a research runs the tab shows its
// progress instead of buttons; otherwise, over a research button, what the
// technology is and costs.
//
// Declared once, implemented by concern:
//   GreenGuideTab.cpp        pictures, groups and commands; navigation and which buttons are on
//   GreenGuideTabRender.cpp  the research's progress and the technology's box
class CGreenGuideTab : public CDeskTab {
 public:
  static constexpr std::u16string_view kInactiveHeader = u"interface\\GreenGuide_unselected.png";
  static constexpr std::u16string_view kActiveHeader = u"interface\\GreenGuide_selected_hi.png";
  static constexpr std::u16string_view kHoverHeader = u"interface\\Pop_Green.png";
  static constexpr std::u16string_view kPanel = u"interface\\Bottom_green.png";
  static constexpr std::u16string_view kBackImage = u"interface\\buttons\\button_back_green.png";
  static constexpr std::u16string_view kTextBox = u"interface\\text_box_green.png";
  static constexpr std::u16string_view kInfoBox = u"interface\\structure_box_5.jpg";
  static constexpr std::u16string_view kResearchedBox = u"interface\\structure_box_6.jpg";
  static constexpr std::u16string_view kGrayBox = u"interface\\structure_box_gray.png";
  static constexpr std::u16string_view kLockedIcon = u"interface\\locked.png";
  static constexpr std::u16string_view kCheckmarkIcon = u"interface\\checkmark.png";
  static constexpr std::u16string_view kResearchText = u"greentech_research";
  static constexpr std::int32_t kRowRightEdgeX = 1015;
  static constexpr std::int32_t kRowY = 672;

  static void AddCodeRequests(CodeRequests& requests);

  explicit CGreenGuideTab(CQuillhaven& town);
  ~CGreenGuideTab() override;

  // The progress while a research runs, else the hovered technology's box.
  void Render() override;
  // A category opens without the script's limits; BACK applies them.
  bool ButtonPress(std::int16_t x, std::int16_t y) override;
  void UpdateButtons() override;
  // The end of a research brings back the group shown before it.
  void ShowPreviousGroup() override;
  // The tab keeps nothing of its own: the desk saves its buttons and groups.
  void SaveState() override;
  void RestoreState() override;

  void UpdateResearchButtons();

 private:
  void RenderTechnologyBox(std::int32_t button);

  CQuillhaven& town_;
  DeskProgressBox progress_;
  std::unique_ptr<C2DObject> infoBox_;
  std::unique_ptr<C2DObject> researchedBox_;
  std::unique_ptr<C2DObject> grayBox_;
  std::unique_ptr<C2DObject> lockedIcon_;
  std::unique_ptr<C2DObject> checkmarkIcon_;
};
