#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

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

  void UpdateBuildButtons();
  void UpdateUpgradeButtons();
  void SetupPaintButtons();

  const std::array<bool, kStatusCount>& StatusFlags() const { return status_; }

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

  CQuillhaven& town_;
  std::array<bool, kStatusCount> status_{};
};
