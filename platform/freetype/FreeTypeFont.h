#pragma once

#include <memory>

#include "platform/Fonts.h"
#include "platform/freetype/FreeTypeCore.h"

namespace platform::freetype {

// A face at one pixel size, with bold and italic made by FreeType when the
// face itself lacks them.
class FreeTypeFont final : public IFont {
 public:
  struct Synthesis {
    bool embolden = false;
    bool shear = false;
  };
  // Nothing, with a log line, when the face cannot be opened at that size.
  static std::unique_ptr<FreeTypeFont> Open(std::shared_ptr<Core> core, const FaceSource& source, int pixels,
                                            Synthesis synthesis);
  ~FreeTypeFont() override;
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  int CellHeight() const override { return ascent_ + descent_; }
  int Ascent() const override { return ascent_; }
  Glyph RenderGlyph(char32_t code) const override;

 private:
  FreeTypeFont(std::shared_ptr<Core> core, std::shared_ptr<const std::vector<std::uint8_t>> bytes, FT_Face face,
               Synthesis synthesis);
  void ReadCellMetrics();

  std::shared_ptr<Core> core_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  FT_Face face_;
  Synthesis synthesis_;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace platform::freetype
