/*
 * Loads the fonts and colours, keeps them in fixed slots and hands them out by index. The
 * constructor loads texts, fonts and cursors in turn; LoadFonts installs the font files, reads the
 * table and then builds each font's device objects. A slot may stay empty, so code that walks the
 * fonts tests each one. Loss and reset of the device are passed on to the fonts and to both cursor
 * images.
 */
#include "engine/ui/InterfaceManager.h"

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DObject.h"

CInterfaceManager* gInterfaceManager = nullptr;

namespace {

constexpr size_t kLineUnits = 512;
constexpr size_t kFieldUnits = 32;  // a font-table field holds at most 31 characters

// The words are looked for anywhere in a field, so a style of "bold italic" sets both flags. When
// an effect names both shadow and stroke, both bits are set and DrawText draws the shadow alone.
std::uint32_t FontFlags(std::u16string_view style, std::u16string_view effect) {
  std::uint32_t flags = 0;
  if (ContainsNoCase(style, u"bold")) {
    flags |= kFontBold;
  }
  if (ContainsNoCase(style, u"italic")) {
    flags |= kFontItalic;
  }
  if (ContainsNoCase(effect, u"shadow")) {
    flags |= kFontShadow;
  }
  if (ContainsNoCase(effect, u"stroke")) {
    flags |= kFontStroke;
  }
  return flags;
}

}  // namespace

CInterfaceManager::CInterfaceManager() {
  // Set first, so that the global pointer is already in place while the loaders below run.
  gInterfaceManager = this;
  LoadInterfaceText();
  LoadFonts();
  // The fade, blink and hover state start as their members say.
  LoadCursors();
}

CInterfaceManager::~CInterfaceManager() {
  // If another manager has taken over the pointer since, it stays as it is.
  if (gInterfaceManager == this) {
    gInterfaceManager = nullptr;
  }
}

void CInterfaceManager::LoadFonts() {
  // Must come before the table is read: ReadFontTable asks whether each face is present and would
  // report one that only the archives bring.
  InstallArchiveFonts();
  ReadFontTable();
  for (auto& font : fonts_) {
    if (font && !(font->InitDeviceObjects() && font->RestoreDeviceObjects())) {
      DebugLog(u"font %s left out", font->FaceName());
      // Only this slot is emptied. The fonts after it keep their index, by which the callers
      // choose them.
      font.reset();
    }
  }
}

// The game's own TrueType files, for this process only.
void CInterfaceManager::InstallArchiveFonts() {
  if (gArchiveManager == nullptr || gPlatform.fonts == nullptr || !gArchiveManager->FindFirst(u"interface\\fonts")) {
    return;
  }
  std::u16string path;
  while (gArchiveManager->FindNext(u"interface\\fonts", path, u".ttf")) {
    auto bytes = gArchiveManager->ReadFile(path);
    if (!bytes) {
      DebugLog(u"font file %s could not be read", path);
      // One unreadable file does not keep the others from being installed.
      continue;
    }
    gPlatform.fonts->AddFontMemory(std::move(*bytes));
  }
}

// A header, then colour lines (alpha 1..255, red, green, blue) and font lines
// (face, points, style, effect) in any order; each fills the next slot of its kind.
void CInterfaceManager::ReadFontTable() {
  auto file = OpenUnicodeText(u"text\\font.txt");
  if (!file) {
    DebugLog(u"text\\font.txt missing: no fonts");
    return;
  }
  size_t colours = 0;
  size_t fonts = 0;
  ForEachTableLine(*file, kLineUnits, [&](std::u16string_view line) {
    std::array<std::u16string, 4> fields;
    SplitFields(line, u"\t", &fields[0], &fields[1], &fields[2], &fields[3], nullptr);
    for (std::u16string& field : fields) {
      field = CutFieldOfLine(field, kFieldUnits, u"field", *file);
    }
    // The first field alone decides the kind of line: 1 to 255 makes it a colour, and any other
    // value, 0 and 256 included, makes it a font.
    const int alpha = WideToInt(fields[0]);
    if (alpha >= 1 && alpha <= 255) {
      if (colours == colours_.size()) {
        DebugLog(u"text\\font.txt: an eighth colour ends the table");
        ReportAssetProblem(AssetProblem::kBadLine, u"an eighth colour ends the table: no line from here is read",
                           PlaceOfLine(*file));
        // This ends the fonts too, so font lines further down are lost; a font too many is only
        // skipped and the reading goes on.
        return false;
      }
      // Packed as alpha, red, green, blue from the top byte down: 255, 255, 128, 0 gives
      // 0xFFFF8000. The masks keep a part above 255 from spilling into its neighbour, so a red of
      // 300 becomes 44.
      colours_[colours++] = static_cast<std::uint32_t>(alpha) << 24 |
                            (static_cast<std::uint32_t>(WideToInt(fields[1])) & 0xFF) << 16 |
                            (static_cast<std::uint32_t>(WideToInt(fields[2])) & 0xFF) << 8 |
                            (static_cast<std::uint32_t>(WideToInt(fields[3])) & 0xFF);
    } else if (fonts < fonts_.size()) {
      fonts_[fonts++] = std::make_unique<CTextureFont>(fields[0], WideToInt(fields[1]), FontFlags(fields[2], fields[3]));
      // Drawn all the same, in a default face.
      if (gPlatform.fonts != nullptr && !gPlatform.fonts->HasFamily(fields[0])) {
        ReportAssetProblem(AssetProblem::kMissingFont, fields[0], PlaceOfLine(*file));
      }
    } else {
      DebugLog(u"text\\font.txt: font %s beyond the 13th skipped", fields[0]);
      ReportAssetProblem(AssetProblem::kBadLine, u"a font beyond the 13th is skipped", PlaceOfLine(*file));
    }
    return true;
  });
}

void CInterfaceManager::OnLostDevice() {
  for (auto& font : fonts_) {
    if (font) {
      font->InvalidateDeviceObjects();
    }
  }
  cursor_->OnLostDevice();
  pulse_->OnLostDevice();
}

void CInterfaceManager::OnResetDevice() {
  for (auto& font : fonts_) {
    if (font) {
      font->RestoreDeviceObjects();
    }
  }
  cursor_->OnResetDevice();
  pulse_->OnResetDevice();
}

CTextureFont* CInterfaceManager::Font(int index) const {
  if (index < 0 || index >= kInterfaceFontCount) {
    return nullptr;
  }
  return fonts_[static_cast<size_t>(index)].get();
}

std::uint32_t CInterfaceManager::Colour(int index) const {
  if (index < 0 || index >= kInterfaceColourCount) {
    // A colour from the table has an alpha of at least 1, so 0 cannot be mistaken for one.
    return 0;
  }
  return colours_[static_cast<size_t>(index)];
}
