#include <string_view>

#include "platform/Ascii.h"
#include "platform/System.h"

namespace platform {

bool IsOpenableUrl(std::string_view url) {
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (url.size() > scheme.size() && EqualsIgnoringAsciiCase(url.substr(0, scheme.size()), scheme)) {
      // Control characters have no place in an address handed to another program.
      for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

}  // namespace platform
