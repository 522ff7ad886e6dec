#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/scene/TextureManager.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/FakeFonts.h"
#include "tests/support/InputRecordingMode.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempDir.h"

// The conversations of the dialogue tests: Ann alone, Ann twice then Bob
// (her second line quoted), Bob then Ann, a line with no text, and a speaker
// with neither a name nor a portrait.
inline constexpr std::u16string_view kTestConversations =
    u"one\tann\tOnly this.\n"
    u"three\tann\tFirst.\n"
    u"three\tann\t\"Second, \"\"quoted\"\".\"\n"
    u"three\tbob\tThird.\n"
    u"two\tbob\tHello.\n"
    u"two\tann\tHi.\n"
    u"silent\tann\n"
    u"stranger\tcat\tWho am I?\n";

// What dialogue tests run on: an interface manager whose font 10 draws 10
// pixels a code and 20 a line, into a recording renderer; the speakers' names
// ("Ann Archer", "Bob Bell"), the conversations in "text\dialogue.txt" (none
// when not given), the text box (500 x 160) and its arrow, and the portraits of
// Ann and Bob (200 x 308) in the archives; the texture cache, the store, the
// event engine, the pop-up manager and the dialogue.
class DialogueStage {
 public:
  explicit DialogueStage(std::optional<std::u16string_view> conversations = kTestConversations,
                         ArchiveEntries more = {});
  ~DialogueStage();
  DialogueStage(const DialogueStage&) = delete;
  DialogueStage& operator=(const DialogueStage&) = delete;

  // A game mode with the town's number, standing in for the town's level
  // script: it waits for the game event it is given (scriptWaitEvent) and
  // writes down the box's events ("dialogue event 5") in townCalls.
  InputRecordingMode& MakeTown();
  // What the dialogue draws now, one entry a call: an image by its file's name
  // and its alpha ("ann 127", "text_box 224"), a text by its pen, its glyphs
  // and its alpha ("text 167,505 9 127").
  std::vector<std::string> Drawn();
  // The shown line's text; empty when none shows.
  std::u16string LineText() const;

  TempDir dir;
  RecordingRenderer renderer;
  FakeFontLibrary library;
  ScopedPlatform platform{&renderer, &library, 2048};
  std::unique_ptr<CArchiveManager> archives;
  CTextureManager textures;
  std::unique_ptr<CInterfaceManager> ui;
  CVariableStore store;
  CEventManager events;
  CPopupManager popups;
  CDialogue dialogue;
  std::vector<std::string> calls;
  std::unique_ptr<InputRecordingMode> mode;
};
