// The data check of what the green guide and district tabs and their actions
// read: the tabs' desk texts, the green guide's facts and the district
// representatives' advice for every district the archives have a scene of.
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "engine/ui/DialogueTable.h"
#include "town/AdviceKeys.h"
#include "town/GameData.h"
#include "town/GameDataFiles.h"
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
