/*
 * Puts a town's lots, funds and records into known states, draws the structure tab, and checks the
 * recorded draw items by image name, text, position, font and clip. The fixture fills the town's
 * data first; a test then selects a lot, shows a group, and sets flags or starts work. The mouse
 * is placed last, because hovering looks a button up in the row then shown. The wanted box is
 * checked as the tab's own choice and as the items drawn from it. Lots, funds, records and button
 * flags are shared within a test, so loops over cases put them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/desk/DeskPanelFixture.h"
#include "tests/support/LotStage.h"
#include "town/GameEvents.h"

// What the structure tab shows above its row: which box for which button,
// group and lot, and each box's pictures, texts and fonts; the summary of
// what the town's structures earn.
namespace {

using Flag = CLot::StateFlag;
using Info = CStructureTab::InfoChoice;

constexpr std::u16string_view kLotBox = CStructureTab::kBoxImages[0];
// Upgrades are drawn on this box too, so finding it does not tell a build from an upgrade; the
// texts on it do.
constexpr std::u16string_view kBuildBox = CStructureTab::kBoxImages[1];
constexpr std::u16string_view kEmptyLotBox = CStructureTab::kBoxImages[3];
constexpr std::u16string_view kGrayBox = CStructureTab::kGrayBoxImage;
constexpr std::u16string_view kSummaryBox = CStructureTab::kSummaryBoxImage;
// The boxes' top: the screen's foot less their height.
constexpr float kBoxTop = 768.0f - kTestBoxHeight;
// A structure id, as StartConstruction takes it. The 7 in a case's hover column is a button id and
// has nothing to do with it.
constexpr std::int32_t kPreFabHome1 = 7;

// Every text field gets different words, so a drawn text shows which field it came from: the lot
// and build boxes show the title, "Coal plant", while the summary shows the name, "Coal plant
// sum". The effects are the same for every record, and a test that needs others overwrites them.
StructureBuildRecord Build(std::int32_t group, std::u16string name, float money, float materials) {
  StructureBuildRecord record;
  record.group = group;
  record.name = name + u" sum";
  record.title = name;
  record.description = name + u" is plain.";
  record.greenDescription = name + u" is green.";
  record.money = money;
  record.materials = materials;
  record.income = 40.0f;
  record.energyCredits = 5.0f;
  record.happiness = 2.0f;
  record.environment = 3.0f;
  return record;
}

// The names made public here are used by the cases' set-up functions through a StructureTabInfo
// reference. A test body belongs to a class derived from this one, and C++ does not let it reach
// protected members through a reference to the base.
class StructureTabInfo : public DeskPanelTest {
 public:
  // What the cases' set-ups reach.
  using DeskPanelTest::Lot;
  using DeskPanelTest::tab_;
  using DeskPanelTest::Town;

  // Stores the saved text and has the lot read it back, which reaches states that no Start call
  // sets up here. StateKey and RestoreState must be given the same district and flag, or the lot
  // would look under another key than the one just written.
  void Restore(std::int32_t id, const SavedLot& saved) {
    gVariableStore->SetState(CLot::StateKey(5, id, false), saved.Text());
    Lot(id).RestoreState(5, false);
  }

 protected:
  StructureTabInfo() {
    auto& data = Town().data;
    // These two make up the figures' texts: 1500 is looked for as "$1,500" where it is money, and
    // 300 materials as plain "300".
    data.deskTexts[u"dollar_sign"] = u"$";
    data.deskTexts[u"numeric_separator"] = u",";
    data.deskTexts[u"lot_in_construction"] = u"Building";
    data.deskTexts[u"lot_being_demolished"] = u"Clearing";
    data.deskTexts[u"lot_being_upgraded"] = u"Upgrading";
    data.deskTexts[u"lot_being_painted"] = u"Painting";
    data.deskTexts[u"old_homes_sum"] = u"Older homes";
    data.deskTexts[u"new_homes_sum"] = u"Newer homes";
    // The number is the record's group and becomes its key in the map. Groups without a record
    // here, such as 5 or 20, can still be listed by the summary.
    for (const StructureBuildRecord& record :
         {Build(0, u"Old home", 0, 0), Build(1, u"Pre-fab", 1500, 300), Build(4, u"Zero home", 6000, 1200),
          Build(15, u"Coal plant", 0, 0), Build(17, u"Hydro", 12000, 2400), Build(18, u"Wind", 9000, 1800)}) {
      data.structureBuildRecords[record.group] = record;
    }
    // Upgrades 0 to 12, so the highest one a test applies, 12, has its record. The values are set
    // by position and must follow the order of the record's fields.
    for (std::int32_t upgrade = 0; upgrade < 13; ++upgrade) {
      data.structureUpgradeRecords[upgrade] = {upgrade, FormatW(u"Upgrade %d", upgrade), u"Better.", 1000, 200,
                                               10, 15, 1, 3};
    }
    // The index is the lot's kind: 0 shop, 1 district, 2 facility, 3 wild, 4 home. A test later
    // erases record 0 and expects the empty shop to lose its box.
    const char16_t* kinds[] = {u"Shop plot", u"District plot", u"Facility plot", u"Wild plot", u"Home plot"};
    for (std::int32_t kind = 0; kind < 5; ++kind) {
      data.lotDescriptions[kind] = {kind, kinds[kind], u"Empty."};
    }
    // Enough for the dearest record, Hydro at 12000 and 2400, so a shortage flag appears only
    // where a test lowers the funds or sets the flag itself.
    Town().fvars[fMoney] = 20000.0f;
    Town().fvars[fMaterials] = 5000.0f;
  }

  void Select(std::int32_t id) {
    Town().SelectLot(nullptr, id);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_EQ(desk_->GetActiveTabIndex(), kStructureTab);
  }
  // The mouse over a button of the shown row (none: off the row).
  void Hover(std::int32_t id) {
    // Moves off the row first, so a button hovered earlier does not stay under the mouse when the
    // wanted id is kNoButton.
    tab_->MouseOver(0, 0);
    for (const DeskRowButton& button : tab_->ShownRow()) {
      if (button.id == id) {
        // Aims 20 right of and 15 below the button's corner, inside the button and clear of its
        // edges.
        tab_->MouseOver(static_cast<std::int16_t>(button.image->position.x + 20),
                        static_cast<std::int16_t>(button.image->position.y + 15));
        ASSERT_EQ(tab_->ButtonUnderMouse(), id);
        return;
      }
    }
    // Reached only when no button in the row matched, which is right for kNoButton alone. Any
    // other id means the test has shown the wrong group.
    ASSERT_EQ(id, kNoButton) << "not in the row";
  }
  // Returns the boxes in the order drawn, so the chosen box comes first and the grey veil, which
  // counts as a box here, second. The progress box is compared by its full name because the search
  // for "structure_box" is not relied on to find it.
  std::vector<std::u16string> BoxesDrawn(const std::vector<Item>& items) {
    std::vector<std::u16string> boxes;
    for (const Item& item : items) {
      if (item.kind == Kind::kImage && (item.name.find(u"structure_box") != std::u16string::npos ||
                                        item.name == CStructureTab::kTextBoxImage)) {
        boxes.push_back(item.name);
      }
    }
    return boxes;
  }
};

TEST_F(StructureTabInfo, TheButtonUnderTheMouseTheGroupAndTheLotsStatusChooseTheBox) {
  const struct {
    const char* name;
    std::int32_t lot;  // 0: none selected
    std::function<void(StructureTabInfo&)> setup;
    std::int32_t hover;
    Info::Kind kind;
    // The build record's group or the upgrade's index, and -1 where the box is about the lot
    // itself. Button 10 gives group 4, button 52 gives upgrade 1 and button 55 gives upgrade 4.
    std::int32_t subject;
    std::int32_t flags;
    // The key of the desk text, not the text itself; empty for every kind but progress.
    std::u16string_view progress;
  } cases[] = {
      {"no lot", 0, [](auto&) {}, kNoButton, Info::kNothing, -1, 0, {}},
      {"old home", kOldHome, [](auto&) {}, kNoButton, Info::kLot, -1, 0, {}},
      {"old home, upgrade", kOldHome, [](auto&) {}, kUpgradeButton, Info::kLot, -1, 0, {}},
      {"old home, demolish", kOldHome, [](auto&) {}, kDemolishButton, Info::kLot, -1, 0, {}},
      {"wind, move", kWind, [](auto&) {}, kMoveFacilityButton, Info::kLot, -1, 0, {}},
      {"empty home", kEmptyHome, [](auto&) {}, kNoButton, Info::kEmptyLot, -1, 0, {}},
      {"empty home, build", kEmptyHome, [](auto&) {}, kBuildButton, Info::kEmptyLot, -1, 0, {}},
      {"kinds, homes", kEmptyHome, [](auto& t) { t.tab_->ShowGroup(kBuildStructuresGroup); }, 7, Info::kEmptyLot, -1,
       0, {}},
      // A disabled kind is under the mouse all the same.
      {"kinds, shops", kEmptyHome, [](auto& t) { t.tab_->ShowGroup(kBuildStructuresGroup); }, 4, Info::kEmptyLot, -1,
       0, {}},
      {"kinds, back", kEmptyHome, [](auto& t) { t.tab_->ShowGroup(kBuildStructuresGroup); }, kBackButton,
       Info::kEmptyLot, -1, 0, {}},
      {"homes, zero-energy", kEmptyHome,
       [](auto& t) {
         t.tab_->ShowGroup(kBuildResidentialGroup);
         t.tab_->SetButtonState(10, kOverlayLocked);
       },
       10, Info::kBuild, 4, kOverlayLocked, {}},
      {"homes, pre-fab family", kEmptyHome, [](auto& t) { t.tab_->ShowGroup(kBuildResidentialGroup); }, 8,
       Info::kBuild, 1, 0, {}},
      {"pre-fab variants", kEmptyHome, [](auto& t) { t.tab_->ShowGroup(kBuildPreFabHomeGroup); }, kNoButton,
       Info::kBuild, 1, 0, {}},
      {"pre-fab variants, short of money", kEmptyHome,
       [](auto& t) {
         t.tab_->ShowGroup(kBuildPreFabHomeGroup);
         // One below the pre-fab's 1500, while the 5000 materials cover its 300, so only the money
         // flag is due. The back button names no structure, so the group's own record is shown and
         // its costs are checked.
         t.Town().fvars[fMoney] = 1499.0f;
       },
       kBackButton, Info::kBuild, 1, kOverlayNoMoney, {}},
      {"pre-fab variants, short of both", kEmptyHome,
       [](auto& t) {
         t.tab_->ShowGroup(kBuildPreFabHomeGroup);
         t.Town().fvars[fMoney] = 0.0f;
         // One below the 300 needed; with no money either, both flags are due together.
         t.Town().fvars[fMaterials] = 299.0f;
       },
       kNoButton, Info::kBuild, 1, kOverlayNoMoney | kOverlayNoMaterials, {}},
      // A hovered variant shows its own button's flags, not the costs'.
      {"pre-fab variant 1", kEmptyHome,
       [](auto& t) {
         t.tab_->ShowGroup(kBuildPreFabHomeGroup);
         t.tab_->SetButtonState(13, kOverlayNoMaterials);
         // By the costs alone this would give the money flag and, with 5000 materials left, not
         // the materials one. The expected flag can therefore only have come from button 13.
         t.Town().fvars[fMoney] = 0.0f;
       },
       13, Info::kBuild, 1, kOverlayNoMaterials, {}},
      {"home upgrades", kOldHome, [](auto& t) { t.tab_->ShowGroup(kUpgradeResidentialOldGroup); }, kNoButton,
       Info::kLot, -1, 0, {}},
      {"home upgrades, solar", kOldHome,
       [](auto& t) {
         t.tab_->ShowGroup(kUpgradeResidentialOldGroup);
         t.tab_->SetButtonState(52, kOverlayDone);
       },
       52, Info::kUpgrade, 1, kOverlayDone, {}},
      {"home upgrades, paint", kOldHome, [](auto& t) { t.tab_->ShowGroup(kUpgradeResidentialOldGroup); }, 55,
       Info::kUpgrade, 4, 0, {}},
      {"building", kEmptyHome, [](auto& t) { t.Lot(kEmptyHome).StartConstruction(kPreFabHome1); }, kNoButton,
       Info::kProgress, -1, 0, u"lot_in_construction"},
      {"demolishing", kOldHome, [](auto& t) { t.Lot(kOldHome).StartDemolition(); }, kNoButton, Info::kProgress, -1, 0,
       u"lot_being_demolished"},
      {"upgrading", kOldHome, [](auto& t) { t.Lot(kOldHome).StartUpgrade(0, -1); }, kNoButton, Info::kProgress, -1, 0,
       u"lot_being_upgraded"},
      {"painting", kOldHome,
       [](auto& t) {
         // The painting flag is written straight into the saved state, and the notice after it
         // tells the lot's observers that work has begun.
         t.Restore(kOldHome, Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingPainted}));
         t.Lot(kOldHome).Notify(EVENT_LOT_UPGRADE_START);
       },
       kNoButton, Info::kProgress, -1, 0, u"lot_being_painted"},
      // A variant group, or an upgrade group, shown while work runs comes before the progress.
      {"building, variants, back", kEmptyHome,
       [](auto& t) {
         t.Lot(kEmptyHome).StartConstruction(kPreFabHome1);
         // Shown after the work has started, so both a running construction and a variant group
         // are there to choose from, and the group has to win.
         t.tab_->ShowGroup(kBuildPreFabHomeGroup);
       },
       kBackButton, Info::kBuild, 1, 0, {}},
      {"demolishing, upgrades", kOldHome,
       [](auto& t) {
         t.Lot(kOldHome).StartDemolition();
         t.tab_->ShowGroup(kUpgradeResidentialNewGroup);
       },
       kNoButton, Info::kLot, -1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases lower the funds, and a later one would otherwise get shortage flags it does
    // not expect.
    Town().fvars[fMoney] = 20000.0f;
    Town().fvars[fMaterials] = 5000.0f;
    if (c.lot != 0) {
      Select(c.lot);
    } else {
      Town().DeselectLot();
    }
    c.setup(*this);
    // Must follow the set-up, which may change the row in which the button is looked up.
    Hover(c.hover);
    const Info info = tab_->ChooseInfo();
    EXPECT_EQ(info.kind, c.kind);
    EXPECT_EQ(info.subject, c.subject);
    EXPECT_EQ(info.flags, c.flags);
    EXPECT_EQ(info.progressKey, c.progress);
    // Exactly one box, and the one chosen.
    const std::vector<std::u16string> boxes = BoxesDrawn(DrawTab());
    // Indexed by Info::Kind, so the order has to match the enum: nothing, lot, build, upgrade,
    // progress, empty lot. A new kind needs its entry at the same place.
    const std::u16string_view expected[] = {u"", kLotBox, kBuildBox, kBuildBox, CStructureTab::kTextBoxImage,
                                            kEmptyLotBox};
    if (c.kind == Info::kNothing) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes[0], expected[c.kind]);
      // Any flag adds the grey veil over the chosen box, which makes two.
      EXPECT_EQ(boxes.size(), c.flags != 0 ? 2u : 1u);
    }
    // The set-ups start work on these two lots only. Left running, it would turn the next case on
    // the same lot into a progress box.
    for (const std::int32_t id : {kOldHome, kEmptyHome}) {
      Lot(id).CancelAction();
    }
    // Flags set on buttons 10, 13 and 52 would otherwise reach later cases that hover the same
    // buttons.
    tab_->ClearButtonStates();
    Town().DeselectLot();
  }
}

TEST_F(StructureTabInfo, TheLotBoxShowsItsStructureItsOwnDailyFiguresAndItsUpgrades) {
  // The fixture's old home costs nothing; these amounts give the two cost texts something to be
  // found by.
  Town().data.structureBuildRecords[0].money = 1500.0f;
  Town().data.structureBuildRecords[0].materials = 300.0f;
  Select(kOldHome);
  Restore(kOldHome, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle}),
                         [](SavedLot& saved) { saved.upgrades = {1, 5, 12}; }));
  Lot(kOldHome).Notify(EVENT_LOT_UPGRADE_FINISHED);
  Hover(kNoButton);
  const std::vector<Item> drawn = DrawTab();
  ASSERT_EQ(Named(drawn, kLotBox).size(), 1u);
  EXPECT_FLOAT_EQ(Named(drawn, kLotBox)[0].x, 5.0f);
  EXPECT_FLOAT_EQ(Named(drawn, kLotBox)[0].y, kBoxTop);
  const Item title = TextStarting(drawn, u"Old home");
  // The description begins with the same words as the title, so the whole text is compared and not
  // just the start.
  EXPECT_EQ(title.name, u"Old home");
  EXPECT_FLOAT_EQ(title.x, 11.0f);
  EXPECT_FLOAT_EQ(title.y, kBoxTop + 2.0f);
  EXPECT_EQ(title.font, 12);
  EXPECT_EQ(title.colour, 0xFF010101u);
  EXPECT_EQ(TextStarting(drawn, u"Old home is").name, u"Old home is plain.");
  EXPECT_FLOAT_EQ(TextStarting(drawn, u"$1,500").x, 231.0f);
  EXPECT_FLOAT_EQ(TextStarting(drawn, u"300").x, 321.0f);
  // The lot's own income and credits, its structure's and its upgrades'.
  const Item income = TextStarting(drawn, FormatW(u"$%d", static_cast<int>(Lot(kOldHome).GetDailyIncome())));
  EXPECT_FLOAT_EQ(income.x, 128.0f);
  EXPECT_FLOAT_EQ(income.y, kBoxTop + 71.0f);
  const Item credits = TextStarting(drawn, FormatW(u"%d", static_cast<int>(Lot(kOldHome).GetDailyEnergyCredits())));
  EXPECT_FLOAT_EQ(credits.x, 32.0f);
  // No happiness or environment figure.
  EXPECT_EQ(Texts(drawn).size(), 6u);
  // The applied upgrades' icons from the right, the last upgrade first, 2 apart.
  std::vector<std::pair<std::u16string, float>> icons;
  for (const Item& item : drawn) {
    if (item.name.find(u"upgrade_icons") != std::u16string::npos) {
      EXPECT_FLOAT_EQ(item.y, 748.0f);
      icons.emplace_back(item.name, item.x);
    }
  }
  // The row starts one width of icon 0 left of 394, whichever upgrade is drawn first. Each further
  // icon then moves left by the width of the one just drawn, plus 2.
  const float first = 394.0f - TestUpgradeIconWidth(0);
  EXPECT_EQ(icons, (std::vector<std::pair<std::u16string, float>>{
                       {std::u16string(CStructureTab::kUpgradeIcons[12]), first},
                       {std::u16string(CStructureTab::kUpgradeIcons[5]), first - TestUpgradeIconWidth(12) - 2},
                       {std::u16string(CStructureTab::kUpgradeIcons[1]),
                        first - TestUpgradeIconWidth(12) - 2 - TestUpgradeIconWidth(5) - 2}}));
  // Gone green, it tells its green description.
  Restore(kOldHome, With(Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle}),
                         [](SavedLot& saved) { saved.upgrades = {0}; }));
  // Upgrade 0 alone brings the green description, where 1, 5 and 12 together left the plain one.
  EXPECT_EQ(TextStarting(DrawTab(), u"Old home is").name, u"Old home is green.");
}

// The large-figure font is 10 from 100000 up; a build's income keeps 12, an upgrade's does not.
TEST_F(StructureTabInfo, BuildAndUpgradeBoxesShowTheirCostsAndEffectsInTheirFonts) {
  auto& record = Town().data.structureBuildRecords[4];
  // The amounts lie on both sides of the limit: 150000 and 100000 are due font 10, 99999 font 12.
  // The income is also 100000 but is expected in 12.
  record.money = 150000.0f;
  record.materials = 99999.0f;
  record.energyCredits = 100000.0f;
  record.income = 100000.0f;
  Town().fvars[fMoney] = 1e6f;
  Town().fvars[fMaterials] = 1e6f;
  Select(kEmptyHome);
  tab_->ShowGroup(kBuildResidentialGroup);
  Hover(10);
  std::vector<Item> drawn = DrawTab();
  const struct {
    std::u16string text;
    float x;
    // Measured down from the box's top: 2 for the line with the title and costs, 71 for the line
    // of effects.
    float dy;
    int font;
  } build[] = {
      {u"Zero home", 11, 2, 12},   {u"$150,000", 231, 2, 10}, {u"99,999", 321, 2, 12}, {u"100,000", 32, 71, 10},
      {u"$100,000", 128, 71, 12},  {u"2", 224, 71, 12},       {u"3", 320, 71, 12},
  };
  for (const auto& figure : build) {
    const Item text = TextStarting(drawn, figure.text);
    // Texts are found by their beginning. The dollar sign keeps the income "$100,000" apart from
    // the credits "100,000", and no other text expected in this box begins with 2 or 3.
    EXPECT_EQ(text.name, figure.text);
    EXPECT_FLOAT_EQ(text.x, figure.x) << ToUtf8(figure.text);
    EXPECT_FLOAT_EQ(text.y, kBoxTop + figure.dy) << ToUtf8(figure.text);
    EXPECT_EQ(text.font, figure.font) << ToUtf8(figure.text);
  }
  Town().data.structureUpgradeRecords[1].income = 100000.0f;
  Select(kOldHome);
  tab_->ShowGroup(kUpgradeResidentialOldGroup);
  // Button 52 stands for upgrade 1, whose income was raised above. Its income is due font 10,
  // where the build box kept 12 for the same amount.
  Hover(52);
  drawn = DrawTab();
  EXPECT_EQ(Named(drawn, kBuildBox).size(), 1u);
  EXPECT_EQ(TextStarting(drawn, u"Upgrade 1").font, 12);
  const Item income = TextStarting(drawn, u"$100,000");
  EXPECT_FLOAT_EQ(income.x, 128.0f);
  EXPECT_EQ(income.font, 10);
  EXPECT_EQ(TextStarting(drawn, u"$1,000").font, 12);
}

TEST_F(StructureTabInfo, TheStatusOverlayVeilsTheBoxAndSetsItsIconsFromTheRight) {
  const struct {
    // Each flag has its own icon: locked 3, done 2, no money 1, no materials 0. They are drawn in
    // that order, and a flag that is not set leaves no gap.
    std::int32_t flags;
    std::vector<std::size_t> icons;  // status icons drawn, in order
  } cases[] = {
      {kOverlayLocked | kOverlayDone | kOverlayNoMoney | kOverlayNoMaterials, {3, 2, 1, 0}},
      {kOverlayDone | kOverlayNoMaterials, {2, 0}},
      {kOverlayNoMoney, {1}},
  };
  Select(kEmptyHome);
  tab_->ShowGroup(kBuildResidentialGroup);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    tab_->SetButtonState(10, c.flags);
    Hover(10);
    const std::vector<Item> drawn = DrawTab();
    ASSERT_EQ(Named(drawn, kGrayBox).size(), 1u);
    EXPECT_FLOAT_EQ(Named(drawn, kGrayBox)[0].x, 5.0f);
    EXPECT_FLOAT_EQ(Named(drawn, kGrayBox)[0].y, kBoxTop);
    // The first icon's place is worked out with the width of icon 0, even when another icon is
    // drawn there.
    float x = 5.0f + kTestGrayWidth - TestStatusIconWidth(0);
    const float y = kBoxTop + kTestGrayHeight - kTestStatusIconHeight;
    std::vector<Item> icons;
    for (const Item& item : drawn) {
      for (std::size_t icon = 0; icon < 4; ++icon) {
        if (item.name == CStructureTab::kStatusIcons[icon]) {
          icons.push_back(item);
        }
      }
    }
    // Stops here on a wrong count, since the loop below reads both lists by the same index.
    ASSERT_EQ(icons.size(), c.icons.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
      EXPECT_EQ(icons[i].name, CStructureTab::kStatusIcons[c.icons[i]]);
      EXPECT_FLOAT_EQ(icons[i].x, x);
      EXPECT_FLOAT_EQ(icons[i].y, y);
      // The next icon lies left by the width of the one just checked, with no space between them.
      x -= static_cast<float>(TestStatusIconWidth(c.icons[i]));
    }
  }
  // Without flags, no veil.
  tab_->SetButtonState(10, kOverlayNone);
  EXPECT_TRUE(Named(DrawTab(), kGrayBox).empty());
}

TEST_F(StructureTabInfo, TheWorkInProgressFillsItsBarWithTheLotsProgress) {
  Select(kEmptyHome);
  Lot(kEmptyHome).StartConstruction(kPreFabHome1);
  // Forty steps of a tenth, four seconds of work. The two checks after it make sure the bar is
  // partly filled, so its clipped width really depends on the progress.
  for (int frame = 0; frame < 40; ++frame) {
    Lot(kEmptyHome).Update(0.1f);
  }
  const float progress = Lot(kEmptyHome).GetActionProgress();
  ASSERT_GT(progress, 0.2f);
  ASSERT_LT(progress, 0.8f);
  const std::vector<Item> drawn = DrawTab();
  // Everything in this box hangs from the closed desk's centre. For a centre of 718, the text
  // stands at 696, the frame at 720 and the fill's clip starts at 726.
  const float centre = static_cast<float>(desk_->ClosedDeskCentre());
  const std::vector<Item> box = Named(drawn, CStructureTab::kTextBoxImage);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_FLOAT_EQ(box[0].x, 8.0f);
  EXPECT_FLOAT_EQ(box[0].y, centre - kTestTextBoxHeight / 2);
  EXPECT_FLOAT_EQ(Named(drawn, DeskProgressBox::kDayFrame)[0].x, 12.0f);
  EXPECT_FLOAT_EQ(Named(drawn, DeskProgressBox::kDayFrame)[0].y, centre + 2.0f);
  const Item text = TextStarting(drawn, u"Building");
  EXPECT_FLOAT_EQ(text.x, 16.0f);
  EXPECT_FLOAT_EQ(text.y, centre - 20.0f - 2.0f);
  const auto clip = ClipOf(drawn, DeskProgressBox::kDayFill);
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->left, 20);
  EXPECT_EQ(clip->top, static_cast<int>(centre) + 8);
  // The width is cut to whole pixels and one is added: a fill 100 wide at progress 0.25 would show
  // 26 pixels, and at 0 still one.
  EXPECT_EQ(clip->right - clip->left, static_cast<int>(kTestFillWidth * progress) + 1);
  EXPECT_EQ(clip->bottom - clip->top, kTestFillHeight);
  EXPECT_FALSE(drawn.back().clip.has_value());
  // The last item must be a clip without a rectangle, which lifts the bar's clip. Otherwise
  // whatever is drawn next would be cut to the bar.
  EXPECT_EQ(drawn.back().kind, Kind::kClip);
  Lot(kEmptyHome).CancelAction();
}

TEST_F(StructureTabInfo, AnEmptyLotTellsOfItsKindALockedOneLikeADistrictsAndAKindlessOneNothing) {
  const struct {
    std::int32_t lot;
    // The lock overrides the lot's own kind, which is why the same empty home appears twice with
    // different names.
    bool locked;
    std::u16string name;
  } cases[] = {
      {kEmptyShop, false, u"Shop plot"},   {kEmptyDistrict, false, u"District plot"},
      {kEmptyFacility, false, u"Facility plot"}, {kEmptyNature, false, u"Wild plot"},
      {kEmptyHome, false, u"Home plot"},   {kEmptyHome, true, u"District plot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    Lot(c.lot).SetLockLot(c.locked);
    Select(c.lot);
    Hover(kNoButton);
    const std::vector<Item> drawn = DrawTab();
    ASSERT_EQ(Named(drawn, kEmptyLotBox).size(), 1u);
    EXPECT_FLOAT_EQ(Named(drawn, kEmptyLotBox)[0].y, kBoxTop);
    const std::vector<Item> texts = Texts(drawn);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].name, c.name);
    EXPECT_EQ(texts[1].name, u"Empty.");
    // The empty home is selected again after the loop and must not still be locked.
    Lot(c.lot).SetLockLot(false);
  }
  // A lot of no kind, and a kind without its record, draw nothing of the box.
  Select(kEmptyHome);
  // Kind -1 belongs to no description, so the box is left out although the lot is empty and
  // selected.
  Restore(kEmptyHome, Saved(-1, {Flag::Empty, Flag::Idle}));
  EXPECT_TRUE(Named(DrawTab(), kEmptyLotBox).empty());
  Town().data.lotDescriptions.erase(0);
  Select(kEmptyShop);
  EXPECT_TRUE(Named(DrawTab(), kEmptyLotBox).empty());
}

TEST_F(StructureTabInfo, AMissingRecordDrawsNothingOfItsBox) {
  // Group 4 is what button 10 builds. The choice still names that group, but without its record
  // neither the box nor a veil may be drawn.
  Town().data.structureBuildRecords.erase(4);
  Select(kEmptyHome);
  tab_->ShowGroup(kBuildResidentialGroup);
  Hover(10);
  EXPECT_TRUE(BoxesDrawn(DrawTab()).empty());
  Town().data.structureUpgradeRecords.erase(1);
  Select(kOldHome);
  tab_->ShowGroup(kUpgradeResidentialOldGroup);
  Hover(52);
  EXPECT_TRUE(BoxesDrawn(DrawTab()).empty());
  // The lot's own structure without its record.
  Town().data.structureBuildRecords.erase(0);
  // The upgrade group is still shown, but with no upgrade hovered the choice falls back to the lot
  // itself, whose record 0 has just been erased.
  Hover(kNoButton);
  EXPECT_TRUE(BoxesDrawn(DrawTab()).empty());
}

TEST_F(StructureTabInfo, WithNoLotTheSummaryListsWhatEarnsColumnByColumn) {
  desk_->SelectTab(kStructureTab, false);
  // Drops whatever the town has already added up, so only the entries made below are listed.
  Town().creditsByStructure.clear();
  Town().incomeByStructure.clear();
  // Nothing earning: nothing beyond the tab.
  EXPECT_TRUE(Named(DrawTab(), kSummaryBox).empty());
  // The energy district lists its old coal plant whatever it earns.
  Town().ivars[iDistrict] = 2;
  std::vector<Item> drawn = DrawTab();
  ASSERT_EQ(Named(drawn, kSummaryBox).size(), 1u);
  EXPECT_FLOAT_EQ(Named(drawn, kSummaryBox)[0].x, 20.0f);
  EXPECT_FLOAT_EQ(Named(drawn, kSummaryBox)[0].y, 680.0f);
  const std::vector<Item> texts = Texts(drawn);
  ASSERT_EQ(texts.size(), 3u);
  // One cell is three texts: the record's name, its credits and its income. The coal plant has no
  // entry in either map, so both figures read 0.
  EXPECT_EQ(texts[0].name, u"Coal plant sum");
  EXPECT_FLOAT_EQ(texts[0].x, 22.0f);
  EXPECT_EQ(texts[0].font, 10);
  EXPECT_EQ(texts[1].name, u"0");
  EXPECT_FLOAT_EQ(texts[1].x, 140.0f);
  EXPECT_EQ(texts[2].name, u"$0");
  EXPECT_FLOAT_EQ(texts[2].x, 240.0f);
  // Credits alone list a kind; the homes' sums take their desk texts.
  Town().ivars[iDistrict] = 5;
  Town().creditsByStructure[17] = 900.0f;
  Town().incomeByStructure[20] = 1234.0f;
  drawn = DrawTab();
  EXPECT_EQ(TextStarting(drawn, u"Older").name, u"Older homes");
  // The second row of the first column, 20 below the older homes' cell at 680.
  EXPECT_FLOAT_EQ(TextStarting(drawn, u"Hydro").y, 700.0f);
  EXPECT_EQ(TextStarting(drawn, u"900").name, u"900");
  // Fourteen kinds: down each column of four, then the next; the thirteenth over the first.
  const std::int32_t kinds[] = {20, 21, 5, 6, 7, 8, 9, 12, 10, 13, 11, 14, 15, 16};
  for (const std::int32_t kind : kinds) {
    Town().incomeByStructure[kind] = 10.0f;
  }
  // Takes away Hydro's 900 credits, which would otherwise list a fifteenth kind beside the
  // fourteen.
  Town().creditsByStructure.clear();
  std::vector<std::pair<float, float>> cells;
  for (const Item& item : Named(DrawTab(), kSummaryBox)) {
    cells.emplace_back(item.x, item.y);
  }
  std::vector<std::pair<float, float>> expected;
  for (std::size_t n = 0; n < std::size(kinds); ++n) {
    const float columns[] = {20.0f, 366.0f, 710.0f};
    // Whole division picks the column and the remainder the row. Cell 5 lies in column 1, row 1,
    // at 366 and 700; cell 12 gives 12 / 4 % 3 = 0 and row 0, so it lands on the first cell at 20
    // and 680.
    expected.emplace_back(columns[n / 4 % 3], 680.0f + 20.0f * static_cast<float>(n % 4));
  }
  EXPECT_EQ(cells, expected);
  // A selected lot shows its box instead; a closed tab shows nothing of either.
  desk_->DeselectTabs();
  EXPECT_TRUE(Named(DrawTab(), kSummaryBox).empty());
}

}  // namespace
