#include "engine/ui/BoxFactory.h"

#include <utility>

#include "engine/ui/HelpBox.h"
#include "engine/ui/MenuBox.h"
#include "engine/ui/NameBox.h"
#include "engine/ui/OptionsBox.h"
#include "engine/ui/PlayersBox.h"

namespace {

template <typename Box>
std::unique_ptr<CButtonBox> MakeBox() {
  return std::make_unique<Box>();
}

struct BoxClassEntry {
  std::int16_t type;
  // Null until the box's class is in place.
  BoxCreator create;
};

BoxClassEntry gBoxClasses[] = {
    {kFirstPlayerBox, MakeBox<CNameBox>},
    {kFurtherPlayerBox, MakeBox<CNameBox>},
    {kPlayersBox, MakeBox<CPlayersBox>},
    {kOptionsBox, MakeBox<COptionsBox>},
    {kInGameMenuBox, MakeBox<CMenuBox>},
    {kHelpBox, MakeBox<CHelpBox>},
    {kScoreBox, nullptr},        // CScoreBox
    {kAchievementBox, nullptr},  // CAchievementBox
};

BoxClassEntry* FindBoxClass(std::int16_t type) {
  for (BoxClassEntry& entry : gBoxClasses) {
    if (entry.type == type) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<CButtonBox> CreateBox(std::int16_t type) {
  const BoxClassEntry* entry = FindBoxClass(type);
  if (entry != nullptr && entry->create != nullptr) {
    if (auto box = entry->create()) {
      return box;
    }
  }
  return std::make_unique<CButtonBox>();
}

BoxCreator SetBoxCreator(std::int16_t type, BoxCreator creator) {
  BoxClassEntry* entry = FindBoxClass(type);
  if (entry == nullptr) {
    return nullptr;
  }
  return std::exchange(entry->create, creator);
}
