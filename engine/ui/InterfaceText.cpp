/*
 * Loads the interface texts as one table, each load replacing the last, and looks up keys without
 * changing it.
 */
#include "engine/ui/InterfaceManager.h"

void CInterfaceManager::LoadInterfaceText() { interfaceTexts_ = ReadInterfaceTextTable(); }

bool CInterfaceManager::GetInterfaceText(std::u16string_view key, std::u16string& text) const {
  const InterfaceTextEntry* entry = FindInterfaceText(interfaceTexts_, key);
  text = entry != nullptr ? std::u16string_view(entry->text) : u"Interface Text Not Found";
  return entry != nullptr;
}
