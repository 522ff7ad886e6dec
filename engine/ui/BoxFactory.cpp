#include "engine/ui/BoxFactory.h"

#include <utility>

namespace {

struct BoxClassEntry {
  std::int16_t type;
  // Null until the box's class is in place.
  BoxCreator create;
};

BoxClassEntry gBoxClasses[] = {
    {1, nullptr},   // CNameBox, the first player
    {2, nullptr},   // CNameBox, a further player
    {3, nullptr},   // CPlayersBox
    {5, nullptr},   // COptionsBox
    {6, nullptr},   // CMenuBox
    {17, nullptr},  // CHelpBox
    {18, nullptr},  // CScoreBox
    {20, nullptr},  // CAchievementBox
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
