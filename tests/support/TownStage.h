#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modes/Puzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/FakeFonts.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedPlatform.h"
#include "tools/lib/SceneText.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// Colours of the town's test pictures, so that a pixel tells what was drawn.
inline constexpr std::uint32_t kTestHighlight = 0xFFFF0000;  // every lot highlight
inline constexpr std::uint32_t kTestHome = 0xFF00FF00;       // the old homes
inline constexpr std::uint32_t kTestGround = 0xFF0000FF;     // concrete and nature ground
// The lot picture: 40 by 40, its left quarter clear, so a click there takes no lot.
inline constexpr int kTestLotSide = 40;
inline constexpr int kTestLotClearColumns = 10;

// A lot of the scene text: its centre, its flags, its structure (a token) and its id.
inline std::string LotText(std::int32_t id, int x, int y, std::string_view flags, std::string_view structure = {}) {
  std::string text = "object LOTX\n  x " + std::to_string(x) + "\n  y " + std::to_string(y) + "\n  flags " +
                     std::string(flags) + "\n  lotId " + std::to_string(id) + "\n";
  if (!structure.empty()) {
    text += "  structure " + std::string(structure) + "\n";
  }
  return text + "end\n";
}

// A vehicle path of that type, through these points ("x,y x,y ...").
inline std::string PathText(std::string_view type, std::string_view points = "0,0 100,0") {
  return "object PATH\n  points " + std::string(points) + "\n  pathType " + std::string(type) + "\nend\n";
}

// The pictures the town's lots draw and take clicks with.
inline ArchiveEntries TownTestPictures() {
  std::vector<std::uint32_t> lot(static_cast<size_t>(kTestLotSide * kTestLotSide), 0xFF808080);
  for (int y = 0; y < kTestLotSide; ++y) {
    for (int x = 0; x < kTestLotClearColumns; ++x) {
      lot[static_cast<size_t>(y * kTestLotSide + x)] = 0x00000000;
    }
  }
  ArchiveEntries entries{{u"scenes\\structures\\lot.png", WritePng(kTestLotSide, kTestLotSide, lot, PngKind::Rgba)}};
  for (const char16_t* name : {u"residential", u"commercial", u"broken_lot", u"commercial_big", u"apartments", u"farm"}) {
    entries.push_back({u"scenes\\structures\\lot_highlight_" + std::u16string(name) + u".png",
                       SolidPng(kTestLotSide, kTestLotSide, kTestHighlight)});
  }
  for (const char16_t* name : {u"old_home_1", u"old_home_2", u"old_farm_1", u"old_shop_1"}) {
    entries.push_back({u"scenes\\structures\\" + std::u16string(name) + u".png", SolidPng(20, 20, kTestHome)});
  }
  entries.push_back({u"scenes\\structures\\concrete_lot.png", SolidPng(30, 30, kTestGround)});
  entries.push_back({u"interface\\button_menu.png", SolidPng(48, 32, 0xFF808000)});
  entries.push_back({u"interface\\button_menu_hi.png", SolidPng(48, 32, 0xFFFFFF00)});
  entries.push_back({u"scenes\\foliage\\nature_lot.png", SolidPng(30, 30, kTestGround)});
  return entries;
}

// Every font slot the desk draws with, up to its font 12, and colours 0 to 3
// that tell each other apart (white, then the index in every channel).
inline std::u16string TownTestFontTable() {
  std::u16string table = u"name\tsize\tstyle\teffect\n255\t255\t255\t255\n255\t1\t1\t1\n200\t2\t2\t2\n255\t3\t3\t3\n";
  for (int i = 0; i < 13; ++i) {
    table += u"Test Sans\t10\tregular\tnone\n";
  }
  return table;
}

// Tables and a level file for a town of district 5, level 1, whose one goal
// nothing tallies, so that the level never finishes.
inline ArchiveEntries TownTestTables() {
  return {
      {u"text\\font.txt", Utf16TextFile(TownTestFontTable())},
      {u"text\\interface.txt", Utf16TextFile(u"key\ttext\toverride\nloading\tLoading\t0\n")},
      {u"text\\quillhaven_parameters.csv",
       Utf16TextFile(u"max_days_per_month\t28\nmax_time_per_day\t30\nlot_build_time\t8\nlot_demolish_time\t5\n"
                     u"lot_upgrade_time\t6\nresearch_greentech_max_time\t20\nbuy_materials_max_time\t10\n"
                     u"start_money\t20000\nstart_materials\t5000\nstart_wattage\t0\nmax_star_bonus\t3\n"
                     u"default_days_for_bonus\t20\nenergy_smart_grid_scale\t500\ntax_smart_grid_scale\t500\n"
                     u"environmental_smart_grid_scale\t500\nhappiness_smart_grid_scale\t500\n")},
      {u"text\\district_parameters.csv",
       Utf16TextFile(u"meter_set_max_level\tSUBURBEAST_DISTRICT\tHAPPINESS_LEVEL_METER\t100\n"
                     u"meter_set_max_level\tSUBURBEAST_DISTRICT\tENVIRONMENT_LEVEL_METER\t90\n")},
      {u"text\\structure_build.csv",
       Utf16TextFile(u"0\tOld home\t0\t0\t40\t0\t-1\t-2\tOld home\tDrafty.\tSnug.\n"
                     u"17\tHydro\t7000\t1400\t0\t600\t0\t2\tHydro\tWater.\tGreen water.\n"
                     u"19\tSolar\t10000\t2000\t0\t800\t0\t3\tSolar\tSun.\tMore sun.\n")},
      {u"text\\structure_upgrades.csv",
       Utf16TextFile(u"1\tUPGRADE_RESIDENTIAL_SOLAR_PANELS\t1000\t200\t10\t15\t1\t3\tSolar panels\tSun.\n")},
      {u"text\\mayors_desk_text.csv", Utf16TextFile(u"cur_level\tLevel \ncur_day\tDay \n")},
      {u"text\\level_1.csv",
       Utf16TextFile(u"level\t1\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n@level_script\n@level_goals\n"
                     u"buy_materials\t1\tGOAL_TEXT_1\n")},
  };
}

// Where a town runs in a test: a scene stage whose folder is the current
// directory and the save folder, fixed-width fake fonts (10 pixels a
// character), an interface manager and the scene manager. Start packs the
// town's tables and pictures with the entries given, and starts the scene
// text as the current scene ("scenes\test.qvf") of the town's game mode,
// which makes the town.
class TownStage {
 public:
  TownStage() { environment_.Set("XDG_DATA_HOME", (stage.Folder().Path() / "share").string()); }
  ~TownStage() { manager.UnloadCurrentScene(); }
  TownStage(const TownStage&) = delete;
  TownStage& operator=(const TownStage&) = delete;

  // A new level: a town started before in this test is left first and its save forgotten.
  CQuillhaven* Start(std::string_view sceneText, ArchiveEntries entries = {}) {
    PackTown(sceneText, std::move(entries));
    manager.LoadScene(u"test");
    return Town();
  }
  // The town, if any, is left, and the mark of its save for resuming removed,
  // so that the next town on the scene starts its level anew.
  void LeaveTown() {
    manager.UnloadCurrentScene();
    if (gVariableStore != nullptr) {
      gVariableStore->RemoveTag(u"campaign_restore_game");
      gVariableStore->RemoveTag(
          FormatW(u"sandbox_restore_game_%d", static_cast<std::int16_t>(gVariableStore->GetTag(u"sandbox_level"))));
    }
  }
  // The archives of a town's scene, for a test that sets the store before the
  // scene starts; a town started before is left first and its save forgotten.
  void PackTown(std::string_view sceneText, ArchiveEntries entries = {}) {
    LeaveTown();
    Pack("puzzle quillhaven\n" + std::string(sceneText), std::move(entries));
  }
  // The archives without starting anything.
  void Pack(std::string_view sceneText, ArchiveEntries entries = {}) {
    for (ArchiveEntries part : {TownTestTables(), TownTestPictures()}) {
      entries.insert(entries.end(), part.begin(), part.end());
    }
    entries.push_back({u"scenes\\test.qvf", CompileSceneText("scene " + sceneName + "\n" + std::string(sceneText))});
    stage.SetArchives(entries);
    ui = std::make_unique<CInterfaceManager>();
  }

  CQuillhaven* Town() const { return dynamic_cast<CQuillhaven*>(gPuzzle); }
  // The scene's lot of that id, whether or not the town took it.
  CLot* SceneLot(std::int32_t id) const {
    std::vector<CSceneObject*> lots;
    gCurrentScene->CollectObjectsByTag(kLotTag, lots);
    for (CSceneObject* object : lots) {
      auto* lot = dynamic_cast<CLot*>(object);
      if (lot != nullptr && lot->LotId() == id) {
        return lot;
      }
    }
    return nullptr;
  }
  // The frame as the scene and the town draw it, on black.
  platform::Frame Draw() {
    stage.Renderer().Clear(0xFF000000);
    gCurrentScene->Render();
    gPuzzle->Render();
    return stage.Renderer().ReadPixels();
  }

  // The name the scene file gives itself; the file stays "scenes\test.qvf".
  std::string sceneName = "scenes\\test.qvf";
  FakeFontLibrary fonts{[](const FakeFontLibrary::Request&) { return FixedWidthFont(10, 20); }};
  ScopedPlatform fontsInPlace{nullptr, &fonts, 2048};
  SceneStage stage;
  ScopedCurrentDirectory directory{stage.Folder().Path()};
  std::unique_ptr<CInterfaceManager> ui;
  CSceneManager manager;

 private:
  ScopedEnvironment environment_;
};
