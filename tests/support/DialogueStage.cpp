/*
 * Sets a dialogue up on archives written to a temporary folder and turns what it draws into short
 * strings that tests can compare. The constructor writes the tables and pictures first and then
 * makes the managers that read them. Drawn renders the dialogue once and translates the recording
 * renderer's calls, naming a picture by looking its file up in the texture cache.
 */
#include "tests/support/DialogueStage.h"

#include <string>

#include "engine/resources/WideText.h"
#include "tests/support/ImageWriter.h"

namespace {

// Seven colours (colour 1 opaque and dark), then eleven fonts, so that font 10 exists.
constexpr std::u16string_view kFontTable =
    u"name\tsize\tstyle\teffect\n"
    u"255\t255\t255\t255\n"
    u"255\t46\t52\t44\n"
    u"255\t0\t0\t0\n"
    u"255\t1\t1\t1\n"
    u"255\t2\t2\t2\n"
    u"255\t3\t3\t3\n"
    u"255\t4\t4\t4\n"
    u"F0\t12\tregular\tnone\n"
    u"F1\t12\tregular\tnone\n"
    u"F2\t12\tregular\tnone\n"
    u"F3\t12\tregular\tnone\n"
    u"F4\t12\tregular\tnone\n"
    u"F5\t12\tregular\tnone\n"
    u"F6\t12\tregular\tnone\n"
    u"F7\t12\tregular\tnone\n"
    u"F8\t12\tregular\tnone\n"
    u"F9\t12\tregular\tnone\n"
    u"Dialogue\t12\tregular\tnone\n";

// The keys are the speakers in the second column of kTestConversations; "cat" has no row here, so
// that speaker stays nameless.
constexpr std::u16string_view kSpeakerNames =
    u"key\ttext\toverride\n"
    u"ann\tAnn Archer\t0\n"
    u"bob\tBob Bell\t0\n";

struct Image {
  std::u16string_view path;
  std::string name;
};

// The pictures Drawn can name; one that isn't listed comes out as "image".
const Image kImages[] = {
    {u"scenes\\characters\\ann.png", "ann"},
    {u"scenes\\characters\\bob.png", "bob"},
    {CDialogue::kTextBoxImage, "text_box"},
    {CDialogue::kArrowImage, "arrow"},
};

}  // namespace

DialogueStage::DialogueStage(std::optional<std::u16string_view> conversations, ArchiveEntries more)
    // Only the dialogue's font has a face: building the others would only take time.
    : library([](const FakeFontLibrary::Request& request) {
        // Null means that the face can't be had, so F0 to F9 open no font.
        return request.family == u"Dialogue" ? FixedWidthFont(10, 20) : nullptr;
      }) {
  ArchiveEntries entries = {
      {u"text\\font.txt", Utf16TextFile(kFontTable)},
      {u"text\\interface.txt", Utf16TextFile(kSpeakerNames)},
      {u"scenes\\characters\\ann.png", SolidPng(200, 308, 0xFFAA0000)},
      {u"scenes\\characters\\bob.png", SolidPng(200, 308, 0xFF00AA00)},
      {std::u16string(CDialogue::kTextBoxImage), SolidPng(500, 160, 0xFFF0F0E0)},
      {std::u16string(CDialogue::kArrowImage), SolidPng(28, 22, 0xFF208020)},
  };
  // Without conversations the file is left out altogether, which is not the same as an empty one.
  if (conversations) {
    entries.push_back({u"text\\dialogue.txt", Utf16TextFile(*conversations)});
  }
  entries.insert(entries.end(), more.begin(), more.end());
  WriteArchivesByFolder(dir, entries);
  // The archives have to be on disk before this manager is made, and the interface manager follows
  // because its font table and names lie in them.
  archives = std::make_unique<CArchiveManager>(dir / "data");
  ui = std::make_unique<CInterfaceManager>();
}

// The mode goes first, while the call list it writes to and the rest of the stage still exist.
DialogueStage::~DialogueStage() { mode.reset(); }

InputRecordingMode& DialogueStage::MakeTown() {
  // A second call destroys the earlier mode, so a reference from the first call must not be used
  // after it.
  mode = std::make_unique<InputRecordingMode>(calls, CPuzzle::kTownMode);
  return *mode;
}

std::vector<std::string> DialogueStage::Drawn() {
  // Drops what earlier renders left, so that the result holds this one alone.
  renderer.calls.clear();
  dialogue.Render();
  std::vector<std::string> drawn;
  for (const auto& call : renderer.calls) {
    if (call.kind == RecordingRenderer::Call::Kind::Quad) {
      std::string name = "image";
      for (const Image& image : kImages) {
        // The cache shares textures by file, so acquiring the path gives the very texture the
        // dialogue drew with, and comparing pointers is enough. Each Acquire is paired with a
        // Release to keep the lookup from holding on to the picture.
        TileBlock* block = textures.Acquire(image.path);
        if (block->count > 0 && block->textures[0].get() == call.texture) {
          name = image.name;
        }
        textures.Release(block);
      }
      drawn.push_back(name + " " + std::to_string(call.colour >> 24));
      continue;
    }
    // A call without glyphs leaves no entry. The pen and alpha are the first glyph's, with the pen
    // cut to whole pixels.
    const auto glyphs = call.Quads();
    if (!glyphs.empty()) {
      drawn.push_back("text " + std::to_string(static_cast<int>(glyphs[0].x0)) + "," +
                      std::to_string(static_cast<int>(glyphs[0].y0)) + " " + std::to_string(glyphs.size()) + " " +
                      std::to_string(glyphs[0].colour >> 24));
    }
  }
  return drawn;
}

std::u16string DialogueStage::LineText() const {
  const DialogueLine* line = dialogue.CurrentLine();
  // A shown line with no text gives the same empty string as no line at all.
  return line != nullptr ? line->text : std::u16string();
}
