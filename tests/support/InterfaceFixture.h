#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/FakeFonts.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedPlatform.h"

// An interface manager made from a "text" archive holding the given font
// table (and interface texts, when given), drawing into a recording renderer
// with faces of a fake font library.
struct InterfaceFixture {
  InterfaceFixture(std::u16string_view fontTable, FakeFontLibrary::Maker make,
                   std::u16string_view interfaceTexts = {}, const ArchiveEntries& interfaceArchive = {})
      : library(std::move(make)) {
    ArchiveEntries text = {{u"text\\font.txt", Utf16TextFile(fontTable)}};
    if (!interfaceTexts.empty()) {
      text.push_back({u"text\\interface.txt", Utf16TextFile(interfaceTexts)});
    }
    WriteArchive(dir, "text", text);
    if (!interfaceArchive.empty()) {
      WriteArchive(dir, "interface", interfaceArchive);
    }
    archives = std::make_unique<CArchiveManager>(dir / "data");
    ui = std::make_unique<CInterfaceManager>();
  }

  TempDir dir;
  RecordingRenderer renderer;
  FakeFontLibrary library;
  ScopedPlatform platform{&renderer, &library, 2048};
  std::unique_ptr<CArchiveManager> archives;
  std::unique_ptr<CInterfaceManager> ui;
};

// Every face a fixed-width font: 10 pixels a code, 20 a line.
inline FakeFontLibrary::Maker FixedWidthFaces() {
  return [](const FakeFontLibrary::Request&) { return FixedWidthFont(10, 20); };
}
