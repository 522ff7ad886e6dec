/*
 * Reads a shortcut file as raw bytes, picks out its first address line and hands that address to
 * the platform to open. Every step that fails ends the call with false.
 */
#include "engine/app/InternetShortcut.h"

#include <optional>
#include <string>

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/LooseFiles.h"
#include "platform/Ascii.h"

namespace {

constexpr std::string_view kAddressKey = "URL=";

// The first "URL=" line of the shortcut's text.
std::optional<std::string> ShortcutAddress(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // After the last newline the rest becomes empty, which ends the loop once this line is
    // checked.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Windows line ends leave a '\r' here that would otherwise become part of the address.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // The key must start the line, in either case: "url=abc" gives "abc", while " URL=abc" is
    // passed over.
    if (line.size() >= kAddressKey.size() &&
        platform::EqualsIgnoringAsciiCase(line.substr(0, kAddressKey.size()), kAddressKey)) {
      return std::string(line.substr(kAddressKey.size()));
    }
  }
  return std::nullopt;
}

}  // namespace

bool OpenInternetShortcut(std::u16string_view path) {
  if (gPlatform.system == nullptr) {
    return false;
  }
  const auto bytes = ReadLooseFile(path);
  if (!bytes) {
    return false;
  }
  const auto address = ShortcutAddress(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!address) {
    DebugLog(u"%s holds no address", path);
    return false;
  }
  return gPlatform.system->OpenUrl(*address);
}
