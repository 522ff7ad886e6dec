/*
 * Declares the font library that keeps the faces it is given and opens fonts from them, with one
 * default face as the last resort.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Fonts.h"
#include "platform/freetype/FreeTypeCore.h"

namespace platform::freetype {

class FreeTypeLibrary final : public IFontLibrary {
 public:
  FreeTypeLibrary(std::shared_ptr<Core> core, std::filesystem::path defaultFontFile);

  int AddFontMemory(std::vector<std::uint8_t> bytes) override;
  std::unique_ptr<IFont> OpenFont(std::u16string_view family, int points, bool bold, bool italic) override;
  bool HasFamily(std::u16string_view family) const override;

 private:
  // The faces of one file, or nothing when it is not a font.
  std::vector<FaceSource> ReadFaces(std::shared_ptr<const std::vector<std::uint8_t>> bytes) const;
  // The result points into faces_, so it holds only until AddFontMemory next grows the vector;
  // null when no face has exactly this style.
  const FaceSource* Find(std::string_view family, bool bold, bool italic) const;
  const FaceSource* DefaultFace();

  std::shared_ptr<Core> core_;
  std::vector<FaceSource> faces_;
  std::filesystem::path defaultFontFile_;
  std::optional<FaceSource> defaultFace_;
  // True once the default file has been tried, even if nothing came of it.
  bool defaultLoaded_ = false;
};

}  // namespace platform::freetype
