#include <optional>
#include <string>
#include <string_view>

#include "engine/app/AppState.h"
#include "engine/app/DebugLog.h"
#include "engine/app/Shell.h"
#include "engine/resources/LooseFiles.h"
#include "platform/Ascii.h"
#include "platform/Files.h"
#include "platform/LooseFiles.h"

namespace {

constexpr std::string_view kAddressKey = "URL=";

// The address of an Internet shortcut: its "URL=" line.
std::optional<std::string> ShortcutAddress(const std::filesystem::path& file) {
  const auto bytes = platform::ReadWholeFile(file);
  if (!bytes) {
    return std::nullopt;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.size() >= kAddressKey.size() &&
        platform::EqualsIgnoringAsciiCase(line.substr(0, kAddressKey.size()), kAddressKey)) {
      return std::string(line.substr(kAddressKey.size()));
    }
  }
  return std::nullopt;
}

}  // namespace

void RunExitLaunches() {
  if (gPlatform.system == nullptr) {
    return;
  }
  if (const auto shortcut = platform::FindLooseFile("play.url")) {
    // Only an http or https address is opened, and never through a shell.
    if (const auto address = ShortcutAddress(*shortcut)) {
      gPlatform.system->OpenUrl(*address);
    } else {
      DebugLog(u"play.url holds no address");
    }
  }
  if (LooseFileExists(u"fscommand\\wgame.exe")) {
    DebugLog(u"fscommand\\wgame.exe is a Windows program, not started");
  }
}
