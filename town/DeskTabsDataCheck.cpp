// The data check of what the green guide and district tabs and their actions
// read: the tabs' desk texts, the green guide's facts and the district
// representatives' advice for every district the archives have a scene of;
// and the buttons that the level scripts enable or disable on a tab, which
// must be the tab's own.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "engine/ui/DialogueTable.h"
#include "town/AdviceKeys.h"
#include "town/DeskIds.h"
#include "town/GameData.h"
#include "town/GameDataFiles.h"
#include "town/LevelFile.h"
#include "town/ScriptGrammar.h"
#include "town/TokenVocabulary.h"
#include "town/TownDataCheck.h"
#include "town/TownPoints.h"

namespace {

constexpr std::array<std::u16string_view, 6> kTabTexts = {
    u"greentech_research", u"meter_daily_tax_income", u"meter_daily_energy_credits",
    u"buy_materials",      u"buy_district_upgrade",   u"sell_energy_credits"};

bool HasScene(std::int32_t district) {
  return gArchiveManager != nullptr && gArchiveManager->FileExists(FormatW(u"scenes\\district%d.qvf", district));
}

void NeedConversation(const std::set<std::u16string>& conversations, const std::u16string& id) {
  if (!conversations.contains(FoldAZ(id))) {
    ReportAssetProblem(AssetProblem::kBadData,
                       std::u16string(kDialogueFile) + u": no conversation \"" + id + u"\"");
  }
}

// Every enable_button and disable_button of the file's script that names one tab names its own buttons.
void CheckScriptButtons(ArchiveFile& file, std::u16string_view path, TokenMap& tokens) {
  ReadLevelHeader(file, path);
  LevelLine line;
  while (ReadLevelLine(file, line) && !line.Is(kLevelScriptMarker)) {
  }
  TokenMapNames names(tokens);
  while (ReadLevelLine(file, line) && !line.Is(kLevelGoalsMarker)) {
    const std::optional<ScriptCommand> command = ParseScriptLine(line, names);
    if (!command || (command->opcode != ScriptCommand::kEnableButton &&
                     command->opcode != ScriptCommand::kDisableButton)) {
      continue;
    }
    for (const std::int32_t button : command->buttons) {
      if (command->tab >= kStructureTab && command->tab <= kDistrictTab && !TabOwnsButton(command->tab, button)) {
        ReportAssetProblem(AssetProblem::kBadLine, FormatW(u"button %d is not a button of tab %d", button, command->tab),
                           AssetPlace{path, line.number});
      }
    }
  }
}

}  // namespace

void CheckDeskTabsData() {
  GameData data;
  BuildTokenMap(data.tokens);
  LoadGameDataFiles(data);
  for (const std::u16string_view key : kTabTexts) {
    if (!data.deskTexts.contains(key)) {
      ReportAssetProblem(AssetProblem::kBadData,
                         std::u16string(kGameDataTables[8].path) + u": no \"" + std::u16string(key) + u"\"");
    }
  }
  for (const std::u16string_view kind : {u"\\level_", u"\\sandbox_"}) {
    for (const std::u16string& level : ArchiveFiles(u"text\\", kind)) {
      if (auto file = OpenUnicodeText(level)) {
        CheckScriptButtons(*file, level, data.tokens);
      }
    }
  }
  // A missing dialogue file is the dialogue box's to report.
  if (gArchiveManager == nullptr || !gArchiveManager->FileExists(kDialogueFile)) {
    return;
  }
  std::set<std::u16string> conversations;
  if (!ForEachDialogueLine([&conversations](const DialogueTableLine& line, size_t) {
        conversations.insert(FoldAZ(line.conversation));
        return true;
      })) {
    return;
  }
  for (int n = 1; n <= kFactoidCount; ++n) {
    NeedConversation(conversations, FormatW(u"factoid%d", n));
  }
  for (std::int32_t district = 0; district < static_cast<std::int32_t>(kRepresentativePrefixes.size()); ++district) {
    if (!HasScene(district)) {
      continue;
    }
    const std::u16string prefix(kRepresentativePrefixes[static_cast<std::size_t>(district)]);
    if (district == kEnergyDistrict) {
      for (const std::u16string_view situation : kEnergyRepresentativeSituations) {
        NeedConversation(conversations, prefix + std::u16string(situation));
      }
    } else {
      for (const std::u16string_view situation : kRepresentativeSituations) {
        NeedConversation(conversations, prefix + std::u16string(situation));
      }
    }
  }
}
