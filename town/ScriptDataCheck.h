#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveFile.h"

// The level script's part of the data check, for the section that the open
// level file stands at (read up to the goals' marker): its keywords and
// names known and of their kind, its lots in the district, its arrows'
// pictures there, each command string's commands known, its conversations in
// the dialogue file, no wait for a last line that a one-line conversation
// never reports, no wait for a click that the click ending a conversation
// meets; and a campaign level's script ends the level, leading on to
// the next level's district. Each problem goes to the asset problems' listener.
struct LevelScriptPlace {
  std::u16string_view path;
  // The campaign level the file is (its header's); none for a sandbox level.
  std::optional<std::int32_t> campaignLevel;
  // The district's lot ids; when the scene could not be read, no lot is looked for.
  const std::vector<std::int32_t>& lotIds;
  bool sceneRead = false;
};
void CheckLevelScript(ArchiveFile& file, const LevelScriptPlace& place);
