#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "desk/DeskProgressBox.h"
#include "desk/DeskTab.h"

class CLot;
class CQuillhaven;
class CodeRequests;

// The desk's first tab: what may be done to the selected lot. An empty lot
// offers building through a tree of groups (kind, family, variant); a built
// one offers its upgrades by kind and age (and for paint a row of colours),
// demolishing and, for a new energy facility, moving it. It watches every lot
// before the town does, so the row fits the selected lot after each event.
//
// Declared once, implemented by concern:
//   StructureTab.cpp         pictures, groups and commands; lot events and navigation
//   StructureTabButtons.cpp  which buttons the town can use now, and why not
//   StructureTabSave.cpp     its status flags in the desk's saved state
//   StructureTabInfo.cpp     the information above the row: the summary or one box of
//                            the lot, a build, an upgrade, the work in progress or an empty lot
class CStructureTab : public CDeskTab {
 public:
  // What the selected lot is doing, as the info panel and the saved desk read it.
  enum Status : std::size_t {
    kUnderConstruction,
    kBeingDemolished,
    kBeingUpgraded,
    kBeingPainted,
    kOccupiedIdle,
    kEmptyIdle,
    kStatusCount
  };

  static constexpr std::u16string_view kInactiveHeader = u"interface\\housing_unselected.png";
  static constexpr std::u16string_view kActiveHeader = u"interface\\housing_selected_hi.png";
  static constexpr std::u16string_view kHoverHeader = u"interface\\Pop_Red.png";
  static constexpr std::u16string_view kPanel = u"interface\\Bottom_red.png";
  static constexpr std::u16string_view kBackImage = u"interface\\buttons\\button_back_red.png";
  static constexpr std::int32_t kRowRightEdgeX = 1015;
  static constexpr std::int32_t kRowY = 672;

  static constexpr std::u16string_view kTextBoxImage = u"interface\\text_box_red.png";
  // The boxes of the lot, a build, an upgrade and an empty lot.
  static constexpr std::u16string_view kBoxImages[] = {
      u"interface\\structure_box_7.jpg", u"interface\\structure_box_build.jpg",
      u"interface\\structure_box_upgrade.jpg", u"interface\\structure_box_6.jpg"};
  static constexpr std::size_t kUpgradeIconCount = 13;
  // By upgrade number; the commercial going green shares the homes' icon.
  static constexpr std::u16string_view kUpgradeIcons[kUpgradeIconCount] = {
      u"scenes\\upgrade_icons\\res_going_green.png",
      u"scenes\\upgrade_icons\\res_solar_panels.png",
      u"scenes\\upgrade_icons\\res_eco_gardens.png",
      u"scenes\\upgrade_icons\\res_greenculture_package.png",
      u"scenes\\upgrade_icons\\res_thermal_insulation_paint.png",
      u"scenes\\upgrade_icons\\res_recycling_bins.png",
      u"scenes\\upgrade_icons\\res_green_appliance.png",
      u"scenes\\upgrade_icons\\res_going_green.png",
      u"scenes\\upgrade_icons\\com_solar_panels.png",
      u"scenes\\upgrade_icons\\com_thermal_insulation_paint.png",
      u"scenes\\upgrade_icons\\com_recycling_bins.png",
      u"scenes\\upgrade_icons\\com_ecowork.png",
      u"scenes\\upgrade_icons\\com_wind_vanes.png"};
  static constexpr std::u16string_view kGrayBoxImage = u"interface\\structure_box_gray.png";
  // For the overlay bits 1, 2, 4 and 8.
  static constexpr std::u16string_view kStatusIcons[] = {u"interface\\no_materials.png", u"interface\\no_money.png",
                                                         u"interface\\checkmark.png", u"interface\\locked.png"};
  static constexpr std::u16string_view kSummaryBoxImage = u"interface\\structure_summary_box.png";

  // What the information panel shows of the selected lot.
  struct InfoChoice {
    enum Kind { kNothing, kLot, kBuild, kUpgrade, kProgress, kEmptyLot } kind = kNothing;
    // The lot group of a build, the upgrade of an upgrade.
    std::int32_t subject = -1;
    // The status overlay's bits of a build or an upgrade.
    std::int32_t flags = 0;
    // The desk text of the work in progress.
    std::u16string_view progressKey;
  };

  static void AddCodeRequests(CodeRequests& requests);

  explicit CStructureTab(CQuillhaven& town);
  ~CStructureTab() override;

  // The selected lot's events choose the row; other lots' are not heard.
  void OnLotEvent(CLotSubject* subject, std::int32_t event) override;
  // Navigation first, then the pressed button's command.
  bool ButtonPress(std::int16_t x, std::int16_t y) override;
  void UpdateButtons() override;
  // The six status flags in the desk's saved state.
  void SaveState() override;
  void RestoreState() override;
  // The tab, then while it is open the summary or the one box that fits.
  void Render() override;

  void UpdateBuildButtons();
  void UpdateUpgradeButtons();
  void SetupPaintButtons();

  const std::array<bool, kStatusCount>& StatusFlags() const { return status_; }

  // The box the panel draws for the selected lot, from the button under the
  // mouse, the shown group and the lot's status; nothing without a lot.
  InfoChoice ChooseInfo();
  // One cell of the summary, at the row and column given, which move on to
  // the next cell: down a column, then the next column, the thirteenth back
  // over the first.
  void DrawSummaryCell(std::int32_t& row, std::int32_t& column, std::u16string_view name, float credits, float income);

 private:
  struct Cost {
    float money = 0.0f;
    float materials = 0.0f;
  };

  // Only the kind buttons of the empty lot's kind are on.
  void EnableKindButton(const CLot& lot);
  // UPGRADE is done once every upgrade is applied; otherwise its upgrades are reckoned.
  void UpdateUpgradeButton(const CLot& lot);
  // On when the town can pay; otherwise off, with what it is short of. No
  // record is short of both.
  void SetByCost(std::int32_t button, std::optional<Cost> cost);
  std::optional<Cost> BuildCost(std::int32_t button) const;
  std::optional<Cost> UpgradeCost(std::int32_t button) const;
  bool IsBuildUnlocked(std::int32_t button) const;

  // The information panel's parts.
  void DrawSummary();
  void DrawLotInfo();
  void DrawBuildInfo(std::int32_t group, std::int32_t flags);
  void DrawUpgradeInfo(std::int32_t upgrade, std::int32_t flags);
  void DrawStatusOverlay(std::int32_t flags, float boxY);
  void DrawWorkProgress(std::u16string_view key);
  void DrawEmptyLotInfo();

  CQuillhaven& town_;
  std::array<bool, kStatusCount> status_{};
  DeskProgressBox progress_;
  std::array<std::unique_ptr<C2DObject>, 4> boxes_;
  std::array<std::unique_ptr<C2DObject>, kUpgradeIconCount> upgradeIcons_;
  std::unique_ptr<C2DObject> grayBox_;
  std::array<std::unique_ptr<C2DObject>, 4> statusIcons_;
  std::unique_ptr<C2DObject> summaryBox_;
};
