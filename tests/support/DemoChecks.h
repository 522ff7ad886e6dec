#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/AppState.h"
#include "platform/Fonts.h"

// For the tests on the packed demo data: its fonts through the real font
// library, and its colours as the frames read back show them.

// The real font library for one test, so the archives' faces can be installed.
class ScopedFontLibrary {
 public:
  ScopedFontLibrary() : fonts_(platform::CreateFontLibrary()), saved_(gPlatform.fonts) {
    gPlatform.fonts = fonts_.get();
  }
  ~ScopedFontLibrary() { gPlatform.fonts = saved_; }
  ScopedFontLibrary(const ScopedFontLibrary&) = delete;
  ScopedFontLibrary& operator=(const ScopedFontLibrary&) = delete;

 private:
  std::unique_ptr<platform::IFontLibrary> fonts_;
  platform::IFontLibrary* saved_;
};

// One 8-bit channel of an ARGB colour: 16 red, 8 green, 0 blue.
inline int Channel(std::uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

// The colours' red, green and blue each within 3 of each other.
inline bool Near(std::uint32_t actual, std::uint32_t expected) {
  for (const int shift : {0, 8, 16}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > 3) {
      return false;
    }
  }
  return true;
}
