#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "desk/DeskProgressBox.h"
#include "desk/DeskTab.h"

class CQuillhaven;
class CodeRequests;

// The desk's third tab: the district's services. Its first group consults the
// representative and opens the rows of district upgrades, materials packages,
// smart grids and energy-credit sales. A running purchase keeps its row on
// screen, every purchase button off, with its progress above; the first group
// shows the day's progress with the town's daily income. Over an upgrade the
// tab shows what it is, costs and gives.
//
// Declared once, implemented by concern:
//   DistrictTab.cpp         pictures, groups and commands; navigation
//   DistrictTabButtons.cpp  which buttons the town can use now, and the grids' pictures
//   DistrictTabRender.cpp   the progress box and the upgrade's box
class CDistrictTab : public CDeskTab {
 public:
  static constexpr std::u16string_view kInactiveHeader = u"interface\\District_unselected.png";
  static constexpr std::u16string_view kActiveHeader = u"interface\\District_selected_hi.png";
  static constexpr std::u16string_view kHoverHeader = u"interface\\Pop_Blue.png";
  static constexpr std::u16string_view kPanel = u"interface\\Bottom_blue.png";
  static constexpr std::u16string_view kBackImage = u"interface\\buttons\\button_back_blue.png";
  static constexpr std::u16string_view kTextBox = u"interface\\text_box_blue.png";
  static constexpr std::u16string_view kInfoBox = u"interface\\structure_box_4.jpg";
  static constexpr std::u16string_view kBoughtBox = u"interface\\structure_box_6.jpg";
  static constexpr std::u16string_view kGrayBox = u"interface\\structure_box_gray.png";
  static constexpr std::u16string_view kNoMaterialsIcon = u"interface\\no_materials.png";
  static constexpr std::u16string_view kNoMoneyIcon = u"interface\\no_money.png";
  static constexpr std::u16string_view kCheckmarkIcon = u"interface\\checkmark.png";
  static constexpr std::u16string_view kLockedIcon = u"interface\\locked.png";
  static constexpr std::u16string_view kTaxIncomeText = u"meter_daily_tax_income";
  static constexpr std::u16string_view kEnergyCreditsText = u"meter_daily_energy_credits";
  static constexpr std::u16string_view kBuyMaterialsText = u"buy_materials";
  static constexpr std::u16string_view kBuyUpgradeText = u"buy_district_upgrade";
  static constexpr std::u16string_view kSellCreditsText = u"sell_energy_credits";
  static constexpr std::int32_t kRowRightEdgeX = 1015;
  static constexpr std::int32_t kRowY = 672;

  static void AddCodeRequests(CodeRequests& requests);
  // A smart-grid button's picture while its grid is on or off; empty for any other button.
  static std::u16string SmartGridImage(std::int32_t button, bool on);

  explicit CDistrictTab(CQuillhaven& town);
  ~CDistrictTab() override;

  // Unless the desk keeps the groups, the tab comes back to its first group.
  void SetActive(bool active, bool keepGroup) override;
  // The running work's progress and, over an upgrade, its box.
  void Render() override;
  bool ButtonPress(std::int16_t x, std::int16_t y) override;
  void UpdateButtons() override;
  // The desk saves the buttons and groups; the grids' pictures follow their flags again.
  void SaveState() override;
  void RestoreState() override;

  void UpdateUpgradeButtons();
  void UpdateMaterialsButtons();
  // Also brings the grids' pictures in line with their flags.
  void UpdateSmartGridButtons();
  void UpdateSellEnergyButtons();
  void UpdateSmartGridImages();

 private:
  struct Progress {
    std::u16string text;
    std::optional<float> share;
  };
  // The progress line of the shown group; none when nothing runs there.
  std::optional<Progress> ChooseProgress() const;
  void RenderUpgradeBox(std::int32_t button);

  CQuillhaven& town_;
  DeskProgressBox progress_;
  std::unique_ptr<C2DObject> infoBox_;
  std::unique_ptr<C2DObject> boughtBox_;
  std::unique_ptr<C2DObject> grayBox_;
  // By overlay bit: no materials (1), no money (2), done (4), locked (8).
  std::unique_ptr<C2DObject> noMaterialsIcon_;
  std::unique_ptr<C2DObject> noMoneyIcon_;
  std::unique_ptr<C2DObject> checkmarkIcon_;
  std::unique_ptr<C2DObject> lockedIcon_;
};
