#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::freetype {

// The FreeType library, shared by the font library and every font it opened,
// so that fonts may outlive the library object.
class Core {
 public:
  static std::shared_ptr<Core> Create();
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  FT_Library Library() const { return library_; }

 private:
  explicit Core(FT_Library library) : library_(library) {}
  FT_Library library_;
};

// A face inside a font file held in memory for the whole run.
struct FaceSource {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  FT_Long index = 0;
  std::string family;
  bool bold = false;
  bool italic = false;
  int weight = 400;  // OS/2 weight class: 400 regular, 700 bold
};

std::string FreeTypeError(FT_Error error);

}  // namespace platform::freetype
