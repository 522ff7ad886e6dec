/*
 * Maps a box type to its class through one table of creators, which CreateBox reads and
 * SetBoxCreator changes; a type without a usable creator gets a plain CButtonBox.
 */
#include "engine/ui/BoxFactory.h"

#include "engine/resources/CreatorTable.h"
#include "engine/ui/HelpBox.h"
#include "engine/ui/MenuBox.h"
#include "engine/ui/NameBox.h"
#include "engine/ui/OptionsBox.h"
#include "engine/ui/PlayersBox.h"

namespace {

using BoxTable = CreatorTable<std::int16_t, CButtonBox>;

BoxTable& BoxClasses() {
  // Built on the first call, so it is ready however early a creator is set. The null rows hold
  // places for SetBoxCreator to fill.
  static BoxTable table{
      {kFirstPlayerBox, &BoxTable::Make<CNameBox>},
      {kFurtherPlayerBox, &BoxTable::Make<CNameBox>},
      {kPlayersBox, &BoxTable::Make<CPlayersBox>},
      {kOptionsBox, &BoxTable::Make<COptionsBox>},
      {kInGameMenuBox, &BoxTable::Make<CMenuBox>},
      {kHelpBox, &BoxTable::Make<CHelpBox>},
      {kScoreBox, nullptr},        // CScoreBox
      {kAchievementBox, nullptr},  // CAchievementBox
  };
  return table;
}

}  // namespace

std::unique_ptr<CButtonBox> CreateBox(std::int16_t type) {
  const BoxTable::Entry* entry = BoxClasses().Find(type);
  if (entry != nullptr && entry->create != nullptr) {
    if (auto box = entry->create()) {
      return box;
    }
  }
  return std::make_unique<CButtonBox>();
}

BoxCreator SetBoxCreator(std::int16_t type, BoxCreator creator) { return BoxClasses().Set(type, creator); }
