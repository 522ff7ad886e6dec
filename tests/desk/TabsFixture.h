#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "desk/DistrictTab.h"
#include "desk/GreenGuideTab.h"
#include "desk/QuillhavenDesk.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/desk/TownDeskFixture.h"
#include "tests/support/DeskPanelPictures.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TownStage.h"
#include "town/Quillhaven.h"

// Thirteen fonts, so that the tabs' fonts 10 and 12 are both there (each has
// its own atlas, which tells them apart), and the tabs' desk texts.
inline ArchiveEntries TabsTestFiles() {
  std::u16string fonts = u"name\tsize\tstyle\teffect\n255\t255\t255\t255\n255\t255\t255\t255\n";
  for (int i = 0; i < 13; ++i) {
    fonts += u"Test Sans\t10\tregular\tnone\n";
  }
  ArchiveEntries entries = DeskTestPictures();
  const ArchiveEntries panel = DeskPanelTestPictures();
  entries.insert(entries.end(), panel.begin(), panel.end());
  entries.push_back({u"text\\font.txt", Utf16TextFile(fonts)});
  entries.push_back({u"text\\mayors_desk_text.csv",
                     Utf16TextFile(u"cur_level\tLevel \ncur_day\tDay \ngreentech_research\tResearching\n"
                                   u"meter_daily_tax_income\tTaxes\nmeter_daily_energy_credits\tWatts\n"
                                   u"buy_materials\tBuying\nbuy_district_upgrade\tUpgrading\n"
                                   u"sell_energy_credits\tSelling\n")});
  return entries;
}

// What a render drew: a picture by its file (or "font 10", "font 12"), where.
struct DrawnPicture {
  std::string what;
  float x = 0;
  float y = 0;
  bool operator==(const DrawnPicture&) const = default;
};

// The test district's town with its whole desk.
class TownTabsTest : public ::testing::Test {
 protected:
  TownTabsTest() : town_(*stage_.Start(TestDistrict(), TabsTestFiles())) {
    desk_ = dynamic_cast<CQuillhavenDesk*>(town_.desk.get());
    EXPECT_NE(desk_, nullptr);
    green_ = dynamic_cast<CGreenGuideTab*>(desk_->GetTab(kGreenGuideTab));
    district_ = dynamic_cast<CDistrictTab*>(desk_->GetTab(kDistrictTab));
    EXPECT_NE(green_, nullptr);
    EXPECT_NE(district_, nullptr);
  }

  // Presses a button of the active tab's row where it is drawn; false when the row lacks it.
  bool Press(std::int32_t id) {
    CDeskTab* tab = desk_->ActiveTab();
    tab->MouseOver(0, 0);
    for (const DeskRowButton& button : tab->ShownRow()) {
      if (button.id == id) {
        return desk_->ButtonPress(static_cast<std::int16_t>(button.image->position.x + 20),
                                  static_cast<std::int16_t>(button.image->position.y + 15));
      }
    }
    return false;
  }
  // Puts the mouse over a button of the active tab's row, as a frame's update does.
  void Hover(std::int32_t id) {
    CDeskTab* tab = desk_->ActiveTab();
    tab->MouseOver(0, 0);
    for (const DeskRowButton& button : tab->ShownRow()) {
      if (button.id == id) {
        tab->MouseOver(static_cast<std::int16_t>(button.image->position.x + 20),
                       static_cast<std::int16_t>(button.image->position.y + 15));
        return;
      }
    }
    ADD_FAILURE() << "no button " << id << " in the row";
  }
  std::vector<std::int32_t> Row(CDeskTab& tab) {
    tab.MouseOver(0, 0);
    std::vector<std::int32_t> ids;
    for (const DeskRowButton& button : tab.ShownRow()) {
      ids.push_back(button.id);
    }
    return ids;
  }
  // Enabled, and the overlay flags.
  static std::pair<bool, std::int32_t> State(CDeskTab& tab, std::int32_t id) {
    return {tab.IsButtonEnabled(id), tab.ButtonState(id)};
  }
  void SetBank(float money, float materials) {
    town_.fvars[fMoney] = money;
    town_.fvars[fMaterials] = materials;
  }

  // Every picture and text the tab's Render draws, in order, and the clips among them.
  std::vector<DrawnPicture> Draw(CDeskTab& tab, const std::vector<std::u16string>& pictures) {
    std::map<const platform::ITexture*, std::string> names;
    std::vector<std::unique_ptr<C2DObject>> probes;
    for (const std::u16string& path : pictures) {
      // A picture shares its texture with every image of the same file.
      probes.push_back(MakeImage(path));
      if (probes.back()->HasTiles()) {
        names.emplace(probes.back()->Tiles()->textures[0].get(), std::string(path.begin(), path.end()));
      }
    }
    RecordingRenderer recorder;
    {
      ScopedPlatform platform(&recorder, &stage_.fonts, 2048);
      // The fonts draw on the renderer they were made on: the recorder, for this render.
      RemakeFonts();
      for (const int font : {10, 12}) {
        names.emplace(gInterfaceManager->Font(font)->Atlas(), "font " + std::to_string(font));
      }
      tab.Render();
    }
    RemakeFonts();
    std::vector<DrawnPicture> drawn;
    std::size_t clip = 0;
    const auto clipsUpTo = [&](std::size_t calls) {
      for (; clip < recorder.clips.size() && recorder.clipsAfter[clip] <= calls; ++clip) {
        const auto& rect = recorder.clips[clip];
        drawn.push_back(rect ? DrawnPicture{"clip " + std::to_string(rect->left) + " " + std::to_string(rect->top) +
                                                " " + std::to_string(rect->right - rect->left) + " " +
                                                std::to_string(rect->bottom - rect->top)}
                             : DrawnPicture{"unclip"});
      }
    };
    for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
      clipsUpTo(i);
      const auto& call = recorder.calls[i];
      const auto found = names.find(call.texture);
      if (found == names.end()) {
        continue;
      }
      if (call.kind == RecordingRenderer::Call::Kind::Triangles) {
        const auto quads = call.Quads();
        drawn.push_back({found->second, quads.empty() ? 0 : quads[0].x0, quads.empty() ? 0 : quads[0].y0});
      } else {
        drawn.push_back({found->second, call.x1, call.y1});
      }
    }
    clipsUpTo(recorder.calls.size());
    return drawn;
  }

  // The drawn pictures' names, without where they were drawn.
  static std::vector<std::string> Names(const std::vector<DrawnPicture>& drawn) {
    std::vector<std::string> names;
    for (const DrawnPicture& picture : drawn) {
      names.push_back(picture.what);
    }
    return names;
  }

  static void RemakeFonts() {
    for (int font = 0; font < kInterfaceFontCount; ++font) {
      if (CTextureFont* face = gInterfaceManager->Font(font)) {
        face->ReleaseDeviceObjects();
        face->InitDeviceObjects();
        face->RestoreDeviceObjects();
      }
    }
  }

  TownStage stage_;
  CQuillhaven& town_;
  CQuillhavenDesk* desk_ = nullptr;
  CGreenGuideTab* green_ = nullptr;
  CDistrictTab* district_ = nullptr;
};
