#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/TownStage.h"
#include "town/LevelFile.h"
#include "town/Quillhaven.h"
#include "town/ScriptGrammar.h"

// A town of district 5 for the level script's tests, on a recording desk:
// level 2 with the script and goals given (by default one goal that nothing
// tallies), three empty home lots 1 to 3 side by side at y 300, and two
// frames of arrow kind 0 and one of kind 2.
class ScriptStage {
 public:
  static constexpr std::u16string_view kOpenGoal = u"buy_materials\t1\tGOAL_TEXT_1\n";

  CQuillhaven& Start(std::u16string_view script = u"", std::u16string_view goals = kOpenGoal,
                     ArchiveEntries more = {}) {
    more.push_back({u"text\\level_2.csv",
                    Utf16TextFile(u"district\tSUBURBEAST_DISTRICT\n@level_parameters\n@level_script\n" +
                                  std::u16string(script) + u"@level_goals\n" + std::u16string(goals))});
    more.push_back({u"interface\\arrows\\arrow1_01.png", SolidPng(16, 16, 0xFFFFFF00)});
    more.push_back({u"interface\\arrows\\arrow1_02.png", SolidPng(16, 16, 0xFFFFFF00)});
    more.push_back({u"interface\\arrows\\arrow3_01.png", SolidPng(16, 16, 0xFF00FFFF)});
    stage.PackTown(LotText(1, 100, 300, "Empty Residential") + LotText(2, 200, 300, "Empty Residential") +
                       LotText(3, 300, 300, "Empty Residential"),
                   std::move(more));
    gVariableStore->SetTag(u"cur_level", 2);
    stage.manager.LoadScene(u"test");
    // The first frame only starts the clock.
    Town().Update(0.0f);
    desk.log.clear();
    return Town();
  }

  CQuillhaven& Town() const { return *stage.Town(); }
  RecordingTownDesk& Desk() const { return *desk.desk; }
  CLot* Lot(std::int32_t id) const { return stage.SceneLot(id); }

  // Appends the commands of script lines to the town's queue, as the level file's reader does.
  void Queue(std::u16string_view lines) {
    ArchiveFile file(Utf16TextFile(lines));
    char16_t byteOrderMark = 0;
    file.ReadValue(byteOrderMark);
    TokenMapNames names(Town().data.tokens);
    LevelLine line;
    while (ReadLevelLine(file, line)) {
      if (auto command = ParseScriptLine(line, names)) {
        Town().script.push_back(std::make_unique<ScriptCommand>(std::move(*command)));
      }
    }
  }
  // The opcodes left in the queue, front first.
  std::vector<std::int32_t> Opcodes() const {
    std::vector<std::int32_t> opcodes;
    for (const auto& command : Town().script) {
      opcodes.push_back(command->opcode);
    }
    return opcodes;
  }
  // The desk's log since the last call.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> log = std::move(desk.log);
    desk.log.clear();
    return log;
  }

  ScopedRecordingDesk desk;
  TownStage stage;
};
