#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/LotStage.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedPlatform.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// What a lot draws, call by call, on the recording renderer: which of its
// pictures, where and at which alpha, and the cuts of the bar and the paint.
namespace {

using Flag = CLot::StateFlag;

// The bar's frame and the bar inside it.
constexpr int kFrameWidth = 40;
constexpr int kFrameHeight = 10;
constexpr int kBarWidth = 26;
constexpr int kBarHeight = 4;
// The district's recycling centre, and the recycling animation's frames.
constexpr int kCentreWidth = 100;
constexpr int kCentreHeight = 80;
constexpr int kRecyclingSide = 12;

// The street's lots 1 to 5, then 6 an empty facility lot.
std::string DrawingLots() { return StreetOfLots() + LotText(6, 500, 400, "Empty Facility"); }

ArchiveEntries DrawingPictures() {
  ArchiveEntries entries;
  for (ArchiveEntries part :
       {NumberedFrames(u"scenes\\anim\\backscaff00.png", 4, 1, 1, 0xFFFFFFFF),
        NumberedFrames(u"scenes\\anim\\scaff00.png", 4, 1, 1, 0xFFFFFFFE),
        NumberedFrames(u"scenes\\anim\\recanim01.png", 4, kRecyclingSide, kRecyclingSide, 0xFFFFFFFD),
        NumberedFrames(u"scenes\\anim\\plntsmke01.png", 2, 60, 80, 0xFF202020),
        NumberedFrames(u"scenes\\anim\\nuclear_plant_01.png", 2, 70, 90, 0xFF303030),
        NumberedFrames(u"scenes\\anim\\ecogarden\\ver1_01.png", 2, 6, 6, 0xFF406040),
        NumberedFrames(u"scenes\\anim\\park1\\ver1_01.png", 2, 6, 6, 0xFF604040),
        NumberedFrames(u"scenes\\structure_upgrades\\old_shop_1_wv_01.png", 2, 20, 20, 0xFF505050)}) {
    entries.insert(entries.end(), part.begin(), part.end());
  }
  const struct {
    const char16_t* path;
    int width;
    int height;
  } pictures[] = {
      {u"interface\\lot_bar_frame.png", kFrameWidth, kFrameHeight},
      {u"interface\\lot_bar.png", kBarWidth, kBarHeight},
      {u"scenes\\structures\\recycling_center.png", kCentreWidth, kCentreHeight},
      {u"scenes\\structures\\park1.png", 40, 30},
      {u"scenes\\structures\\glowing_grid_cyan.png", 44, 44},
  };
  for (const auto& picture : pictures) {
    entries.push_back({picture.path, SolidPng(picture.width, picture.height, 0xFF808080)});
  }
  for (const char16_t* overlay : {u"old_home_1_solar", u"old_home_1_green", u"old_home_1_rain", u"old_home_1_paint",
                                  u"old_shop_1_green", u"old_shop_1_solar", u"eco_garden_1"}) {
    entries.push_back({u"scenes\\structure_upgrades\\" + std::u16string(overlay) + u".png",
                       SolidPng(20, 20, 0xFFFFFFFF)});
  }
  return entries;
}

// A call as the lot made it: its picture ("structure", "overlay 2", "ground",
// "bar", "clip" ...), where it went, and its alpha; a clip's rectangle.
struct Drawn {
  std::string what;
  float x = 0;
  float y = 0;
  int alpha = 0;
  std::uint32_t rgb = 0;
  platform::Rect clip{};
};

class LotDrawingTest : public ::testing::Test {
 protected:
  CQuillhaven& Start() {
    CQuillhaven& town = stage_.Start(DrawingLots(), DrawingPictures());
    // Long works, so that every work alpha can be set by a restored time at rate 1.
    for (const BankFloat duration : {fLotBuildTime, fLotDemolishTime, fLotUpgradeTime, fResearchTime}) {
      town.fvars[duration] = 1000.0f;
    }
    return town;
  }
  CLot& Lot(std::int32_t id) { return stage_.Lot(id); }

  // The lot restored with its work at alpha w, at rate 1.
  CLot& AtWork(std::int32_t id, SavedLot saved, std::int16_t w) {
    saved.workRate = 1.0f;
    saved.workTime = static_cast<float>(saved.flags.end() != std::find(saved.flags.begin(), saved.flags.end(),
                                                                       Flag::BeingDemolished)
                                            ? 255 - w
                                            : w);
    const bool upgrading =
        std::find(saved.flags.begin(), saved.flags.end(), Flag::BeingUpgraded) != saved.flags.end();
    saved.playbacks.assign(upgrading ? 1 : 2, {0, 1});
    CLot& lot = stage_.Restored(id, saved.Text());
    lot.Update(0.0f);
    EXPECT_EQ(lot.GetWorkAlpha(), w);
    return lot;
  }

  // Every call of the lot's Render.
  std::vector<Drawn> Draw(CLot& lot, C2DObject* icon = nullptr) {
    std::map<const platform::ITexture*, std::string> names;
    const auto name = [&names](const C2DObject* image, const std::string& what) {
      if (image != nullptr && image->HasTiles()) {
        names.emplace(image->Tiles()->textures[0].get(), what);
      }
    };
    name(lot.StructureImage(), "structure");
    name(lot.HighlightImage(), "highlight");
    name(lot.BarFrame(), "bar frame");
    name(lot.ProgressBar(), "bar");
    name(lot.BackScaffold(), "back scaffold");
    name(lot.FrontAnimation(), "front");
    name(lot.WindVanes(), "wind vanes");
    name(lot.PeopleAnimation(), "people");
    name(icon, "icon");
    for (std::size_t slot = 0; slot < CLot::kOverlaySlots; ++slot) {
      name(lot.OverlayImage(slot), slot == CLot::kGroundSlot ? "ground" : "overlay " + std::to_string(slot));
    }
    for (const auto& glow : stage_.Town().gridGlowImages) {
      name(glow.get(), "glow");
    }
    RecordingRenderer recorder;
    {
      ScopedPlatform platform(&recorder, nullptr, 2048);
      lot.Render();
    }
    std::vector<Drawn> drawn;
    std::size_t clip = 0;
    const auto clipsUpTo = [&](std::size_t calls) {
      for (; clip < recorder.clips.size() && recorder.clipsAfter[clip] <= calls; ++clip) {
        const auto& rect = recorder.clips[clip];
        drawn.push_back({rect ? "clip" : "unclip", 0, 0, 0, 0, rect.value_or(platform::Rect{})});
      }
    };
    for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
      clipsUpTo(i);
      const auto& call = recorder.calls[i];
      const auto found = names.find(call.texture);
      drawn.push_back({found != names.end() ? found->second : "?", call.x1, call.y1,
                       static_cast<int>(call.colour >> 24), call.colour & 0xFFFFFF, {}});
    }
    clipsUpTo(recorder.calls.size());
    return drawn;
  }

  // The names and alphas of the calls, in order.
  static std::vector<std::string> Sequence(const std::vector<Drawn>& drawn) {
    std::vector<std::string> sequence;
    for (const Drawn& call : drawn) {
      sequence.push_back(call.what.starts_with("clip") || call.what == "unclip"
                             ? call.what
                             : call.what + " " + std::to_string(call.alpha));
    }
    return sequence;
  }

  // The first call of the picture; fails when there is none.
  static Drawn Find(const std::vector<Drawn>& drawn, const std::string& what) {
    for (const Drawn& call : drawn) {
      if (call.what == what) {
        return call;
      }
    }
    ADD_FAILURE() << "nothing drew " << what;
    return {};
  }

  static int AlphaOf(const std::vector<Drawn>& drawn, const std::string& what) { return Find(drawn, what).alpha; }

  LotStage stage_;
};

// The structure, the running upgrade's overlay and the applied or ground
// overlay at each work's alpha w.
TEST_F(LotDrawingTest, EachWorkDrawsItsThreeAlphas) {
  Start();
  const auto solar = [](SavedLot saved) {
    saved.upgrades = {CLot::kResidentialSolarPanels};
    return saved;
  };
  const auto upgrading = [](SavedLot saved, std::int32_t upgrade) {
    saved.upgrade = upgrade;
    return saved;
  };
  const struct {
    const char* work;
    std::int32_t lot;
    SavedLot saved;
    // What is drawn at the work alpha (empty when nothing) and at the overlay alpha.
    const char* running;
    const char* overlay;
    // Structure, running and overlay alphas at w = 0, 100, 127, 128, 255.
    int alphas[5][3];
  } cases[] = {
      {"a home built", 5, solar(Saved(1, {Flag::Occupied, Flag::Residential, Flag::UnderConstruction})), "",
       "overlay 2", {{0, 0, 0}, {100, 0, 100}, {127, 0, 127}, {128, 0, 128}, {255, 0, 255}}},
      {"a park built on wild ground", 3, Saved(46, {Flag::Occupied, Flag::Natural, Flag::UnderConstruction}), "",
       "ground", {{0, 0, 255}, {100, 0, 155}, {127, 0, 128}, {128, 0, 127}, {255, 0, 0}}},
      {"a centre built on the district's lot", 2,
       Saved(55, {Flag::Occupied, Flag::District, Flag::ConcreteLot, Flag::UnderConstruction}), "", "ground",
       {{0, 0, 255}, {100, 0, 155}, {127, 0, 128}, {128, 0, 127}, {255, 0, 0}}},
      {"a home demolished", 1, solar(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingDemolished})), "",
       "overlay 2", {{0, 0, 0}, {200, 0, 200}, {254, 0, 254}, {255, 0, 255}, {255, 0, 255}}},
      {"a park demolished", 3, Saved(46, {Flag::Occupied, Flag::Natural, Flag::BeingDemolished}), "", "ground",
       {{0, 0, 255}, {200, 0, 55}, {254, 0, 1}, {255, 0, 0}, {255, 0, 0}}},
      {"a home going green", 1,
       upgrading(solar(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded})), 0), "overlay 4",
       "overlay 2", {{255, 0, 0}, {155, 100, 0}, {128, 127, 0}, {127, 128, 0}, {0, 255, 0}}},
      {"a shop going green", 4, upgrading(Saved(23, {Flag::Occupied, Flag::Commercial, Flag::BeingUpgraded}), 7),
       "overlay 4", "", {{255, 0, 0}, {255, 100, 0}, {255, 127, 0}, {255, 128, 0}, {255, 255, 0}}},
      {"a home taking rain barrels", 1,
       upgrading(solar(Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded})), 6), "overlay 7",
       "overlay 2", {{255, 0, 255}, {255, 100, 255}, {255, 127, 255}, {255, 128, 255}, {255, 255, 255}}},
  };
  const std::int16_t ws[] = {0, 100, 127, 128, 255};
  for (const auto& c : cases) {
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(std::string(c.work) + " at " + std::to_string(ws[i]));
      const std::vector<Drawn> drawn = Draw(AtWork(c.lot, c.saved, ws[i]));
      EXPECT_EQ(AlphaOf(drawn, "structure"), c.alphas[i][0]);
      if (*c.running != '\0') {
        EXPECT_EQ(AlphaOf(drawn, c.running), c.alphas[i][1]);
      }
      if (*c.overlay != '\0') {
        EXPECT_EQ(AlphaOf(drawn, c.overlay), c.alphas[i][2]);
      }
    }
  }
}

// The order of a construction's calls: the back scaffold, the ground, the
// structure, the bar in its frame under its cut, and the front scaffold.
TEST_F(LotDrawingTest, AConstructionDrawsBehindAndInFrontOfItsStructure) {
  Start();
  const std::vector<Drawn> drawn =
      Draw(AtWork(2, Saved(55, {Flag::Occupied, Flag::District, Flag::ConcreteLot, Flag::UnderConstruction}), 128));
  EXPECT_EQ(Sequence(drawn), (std::vector<std::string>{"back scaffold 255", "ground 127", "structure 128",
                                                        "bar frame 255", "clip", "bar 255", "unclip", "front 255"}));
  // The frame over the centre's picture, the bar inside it, cut at 128 of 255 of its width.
  const Drawn frame = Find(drawn, "bar frame");
  EXPECT_EQ(frame.x, 250 - kFrameWidth / 2 - (kCentreWidth - kFrameWidth) / 6);
  EXPECT_EQ(frame.y, 300 - kCentreHeight / 2);
  const Drawn bar = Find(drawn, "bar");
  EXPECT_EQ(bar.x, frame.x + 7);
  EXPECT_EQ(bar.y, frame.y + 5);
  const Drawn clip = Find(drawn, "clip");
  EXPECT_EQ(clip.clip.left, static_cast<int>(bar.x));
  EXPECT_EQ(clip.clip.top, static_cast<int>(bar.y));
  EXPECT_EQ(clip.clip.right - clip.clip.left, 14);  // trunc(128 / 255 x 26 + 1)
  EXPECT_EQ(clip.clip.bottom - clip.clip.top, kBarHeight);
}

// Near the left edge the bar's cut starts at x 0 and spans what is left of
// the bar; right of the screen, above it or below it there is no bar.
TEST_F(LotDrawingTest, TheBarIsCutAtTheLeftEdgeAndAbsentOffTheScreen) {
  Start();
  const SavedLot centre = Saved(55, {Flag::Occupied, Flag::District, Flag::ConcreteLot, Flag::UnderConstruction});
  const struct {
    float x;
    float y;
    bool shown;
    int clipLeft;
    int clipWidth;
  } cases[] = {
      // fx = x - 30 and fy = y - 40 over the centre's picture.
      {20.0f, 300.0f, true, 0, 12},      // fx -10: the cut spans 26 - 3 = 23 pixels
      {30.0f, 300.0f, true, 7, 14},      // fx 0
      {1054.0f, 300.0f, true, 1031, 14},  // fx 1024 still shows
      {1055.0f, 300.0f, false, 0, 0},    // fx 1025
      {250.0f, 39.0f, false, 0, 0},      // fy -1
      {250.0f, 40.0f, true, 227, 14},    // fy 0
      {250.0f, 808.0f, true, 227, 14},   // fy 768
      {250.0f, 809.0f, false, 0, 0},     // fy 769
  };
  CLot& lot = AtWork(2, centre, 128);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    lot.position.x = c.x;
    lot.position.y = c.y;
    const std::vector<Drawn> drawn = Draw(lot);
    const auto shows = [&drawn](const std::string& what) {
      return std::any_of(drawn.begin(), drawn.end(), [&what](const Drawn& call) { return call.what == what; });
    };
    EXPECT_EQ(shows("bar frame"), c.shown);
    EXPECT_EQ(shows("bar"), c.shown);
    if (c.shown) {
      const Drawn clip = Find(drawn, "clip");
      EXPECT_EQ(clip.clip.left, c.clipLeft);
      EXPECT_EQ(clip.clip.right - clip.clip.left, c.clipWidth);
    }
  }
}

// The coal plant's and the nuclear plant's frames stand at places of their own.
TEST_F(LotDrawingTest, TheTallPlantsHaveTheirBarsAtPlacesOfTheirOwn) {
  Start();
  const struct {
    std::int32_t structure;
    float x;
    float y;
  } cases[] = {{41, 440.0f, 246.0f}, {58, 434.0f, 262.0f}};
  for (const auto& c : cases) {
    const std::vector<Drawn> drawn = Draw(AtWork(6, Saved(c.structure, {Flag::Occupied, Flag::Facility,
                                                                        Flag::UnderConstruction}),
                                                 100));
    const Drawn frame = Find(drawn, "bar frame");
    EXPECT_EQ(frame.x, c.x) << c.structure;
    EXPECT_EQ(frame.y, c.y) << c.structure;
  }
}

// A demolition's bar shows what is done, from the left.
TEST_F(LotDrawingTest, ADemolitionsBarFillsAsTheStructureGoes) {
  Start();
  const SavedLot home = Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingDemolished});
  const struct {
    std::int16_t w;
    int width;
  } cases[] = {{255, 1}, {128, 13}, {0, 27}};
  for (const auto& c : cases) {
    const Drawn clip = Find(Draw(AtWork(1, home, c.w)), "clip");
    EXPECT_EQ(clip.clip.right - clip.clip.left, c.width) << c.w;
  }
}

// The paint spreads from the structure's left edge, tinted with its colour.
TEST_F(LotDrawingTest, ThePaintSpreadsFromLeftToRight) {
  Start();
  SavedLot painting = Saved(1, {Flag::Occupied, Flag::Residential, Flag::BeingUpgraded, Flag::BeingPainted});
  painting.upgrade = CLot::kResidentialThermalPaint;
  painting.paint = 1;
  const struct {
    std::int16_t w;
    int width;
  } cases[] = {{0, 1}, {64, 6}, {127, 10}, {255, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    const std::vector<Drawn> drawn = Draw(AtWork(1, painting, c.w));
    const std::vector<std::string> sequence = Sequence(drawn);
    const auto at = std::find(sequence.begin(), sequence.end(), "clip");
    ASSERT_NE(at, sequence.end());
    EXPECT_EQ(*(at + 1), "overlay 0 255");
    EXPECT_EQ(*(at + 2), "unclip");
    const Drawn clip = drawn[static_cast<std::size_t>(at - sequence.begin())];
    EXPECT_EQ(clip.clip.left, 90);
    EXPECT_EQ(clip.clip.top, 290);
    EXPECT_EQ(clip.clip.right - clip.clip.left, c.width);
    EXPECT_EQ(clip.clip.bottom - clip.clip.top, 20);
    const Drawn paint = Find(drawn, "overlay 0");
    EXPECT_EQ(paint.x, 90.0f);
    EXPECT_NEAR(static_cast<int>(paint.rgb >> 16), 208, 1);
    EXPECT_NEAR(static_cast<int>(paint.rgb >> 8 & 0xFF), 32, 1);
  }
  // A colour that is none of the five leaves the paint untinted.
  Lot(1).SetColor(7);
  EXPECT_EQ(Find(Draw(Lot(1)), "overlay 0").rgb, 0xFFFFFFu);
}

// Marks: the glow of a grid at the grid's level, the highlight at half alpha
// when hovered and at its own when selected, the icon at half, and a lot
// moved away at half.
TEST_F(LotDrawingTest, TheMarksDrawAtTheirAlphas) {
  CQuillhaven& town = Start();
  CLot& home = Lot(1);
  home.SetSmartGrid(1);
  ASSERT_EQ(home.GetSmartGridLevel(), 20);
  home.SetHovered(true);
  home.SetSelected(true);
  auto icon = MakeImage(u"scenes\\structures\\park1.png");
  home.SetOverlayIcon(icon.get());
  std::vector<Drawn> drawn = Draw(home, icon.get());
  EXPECT_EQ(Sequence(drawn), (std::vector<std::string>{"glow 20", "highlight 128", "icon 128", "structure 255"}));
  EXPECT_EQ(Find(drawn, "glow").x, 100.0f - 22.0f);
  EXPECT_EQ(Find(drawn, "icon").y, 300.0f - 15.0f);
  home.SetHovered(false);
  home.SetOverlayIcon(nullptr);
  EXPECT_EQ(AlphaOf(Draw(home), "highlight"), 255);
  // Moved away, with its solar panels.
  SavedLot moving = Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle});
  moving.upgrades = {CLot::kResidentialSolarPanels};
  moving.relocating = true;
  drawn = Draw(stage_.Restored(1, moving.Text()));
  EXPECT_EQ(AlphaOf(drawn, "structure"), 128);
  EXPECT_EQ(AlphaOf(drawn, "overlay 2"), 128);
  static_cast<void>(town);
}

// The recycling animation of an upgrade stands 25 pixels left of and above the middle.
TEST_F(LotDrawingTest, TheRecyclingAnimationStandsUpAndLeft) {
  Start();
  SavedLot shop = Saved(23, {Flag::Occupied, Flag::Commercial, Flag::BeingUpgraded});
  shop.upgrade = CLot::kCommercialSolarPanels;
  const Drawn front = Find(Draw(AtWork(4, shop, 50)), "front");
  EXPECT_EQ(front.x, 550.0f - kRecyclingSide / 2 - 25.0f);
  EXPECT_EQ(front.y, 300.0f - kRecyclingSide / 2 - 25.0f);
}

// Gardeners work behind the structure, everyone else walks in front of it.
TEST_F(LotDrawingTest, GardenersAreBehindTheStructureAndOthersInFront) {
  Start();
  SavedLot home = Saved(1, {Flag::Occupied, Flag::Residential, Flag::Idle});
  home.upgrades = {CLot::kEcoGardens};
  home.ecoGarden = 0;
  CLot& lot = stage_.Restored(1, home.Text());
  lot.SetPeopleAnim(0, 1);
  EXPECT_EQ(Sequence(Draw(lot)), (std::vector<std::string>{"overlay 1 255", "people 255", "structure 255"}));
  lot.SetPeopleAnim(1, 1);
  EXPECT_EQ(Sequence(Draw(lot)), (std::vector<std::string>{"overlay 1 255", "structure 255", "people 255"}));
}

// The wind vanes turn over a shop that has them, and come in at the work's alpha.
TEST_F(LotDrawingTest, TheWindVanesComeInAtTheWorksAlpha) {
  Start();
  SavedLot shop = Saved(23, {Flag::Occupied, Flag::Commercial, Flag::Idle});
  shop.upgrades = {CLot::kWindVanes};
  EXPECT_EQ(Sequence(Draw(stage_.Restored(4, shop.Text()))),
            (std::vector<std::string>{"structure 255", "wind vanes 255"}));
  shop.flags = {Flag::Occupied, Flag::Commercial, Flag::BeingUpgraded};
  shop.upgrade = CLot::kWindVanes;
  shop.upgrades.clear();
  EXPECT_EQ(Sequence(Draw(AtWork(4, shop, 90))),
            (std::vector<std::string>{"structure 255", "wind vanes 90", "bar frame 255", "clip", "bar 255", "unclip",
                                      "front 255"}));
}

}  // namespace
