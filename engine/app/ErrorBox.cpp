/*
 * Shows an error box whose caption and text are looked up by key in the interface text table. The
 * table is read anew on each call, so nothing has to be loaded beforehand.
 */
#include "engine/core/AppState.h"
#include "engine/app/Shell.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/InterfaceTextTable.h"

void ShowErrorBox(std::u16string_view captionKey, std::u16string_view textKey) {
  const auto table = ReadInterfaceTextTable();
  // A missing key (or a missing file) shows the built-in text in its place.
  const InterfaceTextEntry* captionEntry = FindInterfaceText(table, captionKey);
  const InterfaceTextEntry* textEntry = FindInterfaceText(table, textKey);
  // These views point into table's entries, so table must outlive the message box.
  const std::u16string_view caption = captionEntry != nullptr ? std::u16string_view(captionEntry->text) : u"Error";
  const std::u16string_view text =
      textEntry != nullptr ? std::u16string_view(textEntry->text) : u"Invalid error message";
  DebugLog(u"Error box %s: %s", textKey, text);
  // Without a system service the log line above is the only trace of the error.
  if (gPlatform.system != nullptr) {
    gPlatform.system->ShowMessageBox(caption, text);
  }
}
