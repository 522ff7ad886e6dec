/*
 * Collects font faces from data in memory and opens fonts by family, size and style. AddFontMemory
 * splits the data into faces and appends them to faces_, which the searches then go through.
 * OpenFont turns points into pixels, picks the closest face and passes it to FreeTypeFont::Open
 * together with the styles that FreeType must imitate. A family that was not added before the call
 * falls back to a default face, read from disk when first needed.
 */
#include "platform/freetype/FreeTypeLibrary.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Ascii.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Utf.h"
#include "platform/freetype/FreeTypeFont.h"

namespace platform::freetype {

FreeTypeLibrary::FreeTypeLibrary(std::shared_ptr<Core> core, std::filesystem::path defaultFontFile)
    : core_(std::move(core)), defaultFontFile_(std::move(defaultFontFile)) {}

std::vector<FaceSource> FreeTypeLibrary::ReadFaces(std::shared_ptr<const std::vector<std::uint8_t>> bytes) const {
  std::vector<FaceSource> found;
  // A file may be a collection; its real face count is known only once the first face is open, so
  // the loop starts with one.
  FT_Long count = 1;
  for (FT_Long index = 0; index < count; ++index) {
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(core_->Library(), bytes->data(), static_cast<FT_Long>(bytes->size()),
                                              index, &face);
    if (error != 0) {
      Log("font data refused: " + FreeTypeError(error));
      break;
    }
    count = face->num_faces;
    if (face->family_name != nullptr && FT_IS_SCALABLE(face)) {
      FaceSource source{bytes, index, face->family_name, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                        (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      // Without a usable weight in the OS/2 table, the bold flag decides, so that Find can still
      // compare weights.
      source.weight = os2 != nullptr && os2->usWeightClass != 0 ? os2->usWeightClass : (source.bold ? 700 : 400);
      found.push_back(std::move(source));
    }
    FT_Done_Face(face);
  }
  return found;
}

// Each face found shares ownership of the data, which therefore lives as long as any of them or a
// font opened from them. Returns the number of faces added, 0 when the data is not a font.
int FreeTypeLibrary::AddFontMemory(std::vector<std::uint8_t> bytes) {
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  std::vector<FaceSource> found = ReadFaces(std::move(shared));
  faces_.insert(faces_.end(), found.begin(), found.end());
  return static_cast<int>(found.size());
}

// A family may hold several weights of one style (ExtraLight beside Book);
// the one nearest to regular or bold is taken, as the game's fonts expect.
const FaceSource* FreeTypeLibrary::Find(std::string_view family, bool bold, bool italic) const {
  const int wanted = bold ? 700 : 400;
  const FaceSource* best = nullptr;
  for (const FaceSource& face : faces_) {
    // The strict comparison keeps the face added first on a tie: with 400 wanted, a 300 added
    // before a 500 stays.
    if (face.bold == bold && face.italic == italic && EqualsIgnoringAsciiCase(face.family, family) &&
        (best == nullptr || std::abs(face.weight - wanted) < std::abs(best->weight - wanted))) {
      best = &face;
    }
  }
  return best;
}

const FaceSource* FreeTypeLibrary::DefaultFace() {
  if (!defaultLoaded_) {
    // Set before the read, so a missing or broken file is not tried again at each fallback.
    defaultLoaded_ = true;
    if (auto bytes = ReadWholeFile(defaultFontFile_)) {
      auto found = ReadFaces(std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
      if (!found.empty()) {
        defaultFace_ = found.front();
      }
    }
  }
  if (defaultFace_) {
    return &*defaultFace_;
  }
  // Without the default file, the first face added stands in, whatever its family.
  return faces_.empty() ? nullptr : &faces_.front();
}

std::unique_ptr<IFont> FreeTypeLibrary::OpenFont(std::u16string_view family, int points, bool bold, bool italic) {
  const std::string name = ToUtf8(family);
  // A point is 4/3 of a pixel at 96 dots per inch: 12 points give 16 pixels, 10 give 13.33 and so
  // 13. At least one pixel is asked for.
  const int pixels = std::max(1, static_cast<int>(std::lround(points * 4.0 / 3.0)));
  // The face of that very style, else the nearest one with the rest made up.
  const FaceSource* source = Find(name, bold, italic);
  if (source == nullptr && bold && italic) {
    // For bold italic, a real bold with a made-up slant is preferred to a real italic with made-up
    // weight.
    source = Find(name, true, false);
    if (source == nullptr) {
      source = Find(name, false, true);
    }
  }
  if (source == nullptr) {
    source = Find(name, false, false);
  }
  if (source == nullptr) {
    source = DefaultFace();
    if (source == nullptr) {
      Log("font " + name + " not found and no default face to use");
      return nullptr;
    }
    Log("font " + name + " not found, using " + source->family);
  }
  // Only what the chosen face lacks is made up: bold italic from a bold face is sheared but not
  // emboldened.
  const FreeTypeFont::Synthesis synthesis{bold && !source->bold, italic && !source->italic};
  return FreeTypeFont::Open(core_, *source, pixels, synthesis);
}

// True for a family in any style, and the default face is not considered, so OpenFont may succeed
// where this is false.
bool FreeTypeLibrary::HasFamily(std::u16string_view family) const {
  const std::string name = ToUtf8(family);
  return std::any_of(faces_.begin(), faces_.end(),
                     [&name](const FaceSource& face) { return EqualsIgnoringAsciiCase(face.family, name); });
}

}  // namespace platform::freetype

// Null when FreeType cannot start. The default font's path is only stored here, so a missing file
// does not show yet.
std::unique_ptr<platform::IFontLibrary> platform::CreateFontLibrary() {
  auto core = freetype::Core::Create();
  if (!core) {
    return nullptr;
  }
  return std::make_unique<freetype::FreeTypeLibrary>(std::move(core),
                                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}
