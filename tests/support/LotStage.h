#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/TownStage.h"
#include "town/Lot.h"

// A lot state string built from its parts, as a save would hold it.
struct SavedLot {
  using Flag = CLot::StateFlag;

  std::int32_t structure = 0;
  std::int32_t group = -1;
  std::int32_t paint = 0;
  std::int32_t upgrade = -1;
  std::int32_t ecoGarden = -1;
  std::int32_t grid = -1;
  std::int32_t level = 0;
  std::int32_t sound = -1;
  bool wellPlaced = true;
  bool relocating = false;
  std::vector<Flag> flags;
  std::vector<std::int32_t> upgrades;
  float workTime = 0.0f;
  float workRate = 0.0f;
  // Frame and play state of each animation the work has, in the string's order.
  std::vector<std::pair<std::int32_t, std::int32_t>> playbacks;

  std::u16string Text() const {
    StateListWriter out;
    for (const std::int32_t value : {structure, group, paint, upgrade, ecoGarden, grid, level, sound}) {
      out.IntOrNone(value);
    }
    out.Int(wellPlaced ? 4 : 3);
    out.Int(relocating ? 4 : 3);
    for (std::size_t flag = 0; flag < CLot::kStateFlagCount; ++flag) {
      out.Bool(std::find(flags.begin(), flags.end(), static_cast<Flag>(flag)) != flags.end());
    }
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(CLot::kUpgradeCount); ++index) {
      out.Bool(std::find(upgrades.begin(), upgrades.end(), index) != upgrades.end());
    }
    out.Real(workTime);
    out.Real(workRate);
    for (const auto& [frame, state] : playbacks) {
      out.IntOrNone(frame);
      out.IntOrNone(state);
    }
    return out.Finish();
  }
};

// A saved lot of that structure (and its group) with those flags; the rest as a new lot has it.
inline SavedLot Saved(std::int32_t structure, std::vector<CLot::StateFlag> flags) {
  SavedLot saved;
  saved.structure = structure;
  saved.group = CLot::StructureGroup(structure);
  saved.flags = std::move(flags);
  return saved;
}

// The saved lot with what the change sets.
template <typename Change>
SavedLot With(SavedLot saved, Change change) {
  change(saved);
  return saved;
}

// The numbered frames of an animation whose first frame is first (its name
// ends in two digits before ".png"), each a solid picture of the size.
inline ArchiveEntries NumberedFrames(std::u16string_view first, int count, int width, int height,
                                     std::uint32_t argb) {
  const std::u16string stem(first.substr(0, first.size() - 6));
  const int start = std::stoi(ToUtf8(first.substr(first.size() - 6, 2)));
  ArchiveEntries entries;
  for (int frame = 0; frame < count; ++frame) {
    entries.push_back({stem + FormatW(u"%02d", start + frame) + u".png", SolidPng(width, height, argb)});
  }
  return entries;
}

// One-pixel frames of the work's animations (both scaffolds and the
// recycling), so that a saved frame has a frame to stand on.
inline ArchiveEntries AnimationFrames(int count) {
  ArchiveEntries entries;
  for (const char16_t* first :
       {u"scenes\\anim\\backscaff00.png", u"scenes\\anim\\scaff00.png", u"scenes\\anim\\recanim01.png"}) {
    for (auto& entry : NumberedFrames(first, count, 1, 1, 0xFFFFFFFF)) {
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

// Lots 1 to 5 of a street: an old home, the district's concrete lot, wild
// ground, an old shop and an empty lot for homes, 150 pixels apart at y 300.
inline std::string StreetOfLots() {
  return LotText(1, 100, 300, "Occupied Residential", "OLD_HOME_1") +
         LotText(2, 250, 300, "Empty District ConcreteLot") + LotText(3, 400, 300, "Empty Natural") +
         LotText(4, 550, 300, "Occupied Commercial", "OLD_SHOP_1") + LotText(5, 700, 300, "Empty Residential");
}

// Everything the observers of a lot hear, and what the lot is as they hear it.
class LotWitness : public CLotObserver {
 public:
  struct Heard {
    std::int32_t event;
    std::int32_t structure;
    std::int32_t group;
    bool empty;
    bool idle;
    std::int32_t upgradeInProgress;
    std::array<bool, CLot::kUpgradeCount> upgrades;
  };

  explicit LotWitness(std::vector<std::string>& log) : log_(log) {}
  void OnLotEvent(CLotSubject* subject, std::int32_t event) override {
    log_.push_back("witness hears " + std::to_string(event));
    const auto& lot = dynamic_cast<const CLot&>(*subject);
    heard.push_back({event, lot.GetStructure(), lot.GetGroup(), lot.IsEmpty(), lot.IsIdle(),
                     lot.GetUpgradeInProgress(), lot.GetUpgradeFlags()});
  }

  std::vector<Heard> heard;

 private:
  std::vector<std::string>& log_;
};

// A district-5 town on one scene of lots, with the recording desk's tab as
// every lot's first observer, the town second and a witness third, who write
// into one log.
class LotStage {
 public:
  CQuillhaven& Start(const std::string& lots, ArchiveEntries entries = AnimationFrames(4)) {
    CQuillhaven* town = stage.Start(lots, std::move(entries));
    for (CLot* lot : town->lots) {
      lot->AddObserver(&witness);
    }
    desk.log.clear();
    return *town;
  }
  CQuillhaven& Town() const { return *stage.Town(); }
  CLot& Lot(std::int32_t id) const { return *stage.SceneLot(id); }
  // The lot restored from the saved text under its live key.
  CLot& Restored(std::int32_t id, const std::u16string& text) {
    gVariableStore->SetState(CLot::StateKey(5, id, false), text);
    Lot(id).RestoreState(5, false);
    return Lot(id);
  }
  // That many seconds of the lot's updates, in steps of a quarter second.
  static void Run(CLot& lot, float seconds, float step = 0.25f) {
    for (float done = 0.0f; done < seconds; done += step) {
      lot.Update(step);
    }
  }
  std::vector<std::string>& Log() { return desk.log; }

  ScopedRecordingDesk desk;
  TownStage stage;
  LotWitness witness{desk.log};
};
