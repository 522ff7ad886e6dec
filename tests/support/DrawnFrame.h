#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/2DObject.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/Rect.h"
#include "tests/support/RecordingRenderer.h"

// What a recording renderer took in one frame, read back as the game drew
// it: named pictures with their place and colour, clip rectangles, texts
// with their font and colour, and lines. Pictures are told apart by their
// textures, which the cache shares by file: the reader loads each file it is
// to name. Texts are read back glyph by glyph from the interface fonts'
// atlases, for fonts whose every code advances by the same width (the test
// fonts), one text for each draw call.
class DrawnFrame {
 public:
  struct Item {
    enum class Kind { kImage, kClip, kText, kLine } kind = Kind::kImage;
    std::u16string name;  // the picture's file, or the text
    float x = 0.0f;
    float y = 0.0f;
    std::uint32_t colour = 0;  // ARGB as drawn
    int font = -1;
    std::optional<platform::Rect> clip;  // none: the whole screen again

    int Alpha() const { return static_cast<int>(colour >> 24); }
  };

  explicit DrawnFrame(int advance) : advance_(advance) {}

  // The pictures to tell apart: each file is loaded once and kept.
  void Name(std::u16string_view path) {
    auto image = MakeImage(path);
    if (image->HasTiles()) {
      names_[image->Tiles()->textures[0].get()] = std::u16string(path);
    }
    kept_.push_back(std::move(image));
  }

  // Reads what the renderer took since its last reading, and clears it.
  std::vector<Item> Take(RecordingRenderer& renderer) {
    const std::map<const platform::ITexture*, int> atlases = Atlases();
    std::vector<Item> items;
    std::size_t clip = 0;
    const auto clipsUpTo = [&](std::size_t call) {
      for (; clip < renderer.clips.size() && renderer.clipsAfter[clip] <= call; ++clip) {
        items.push_back({Item::Kind::kClip, {}, 0, 0, 0, -1, renderer.clips[clip]});
      }
    };
    for (std::size_t i = 0; i < renderer.calls.size(); ++i) {
      clipsUpTo(i);
      const RecordingRenderer::Call& call = renderer.calls[i];
      using CallKind = RecordingRenderer::Call::Kind;
      if (call.kind != CallKind::Triangles) {
        lastBatchFull_ = false;
      }
      if (call.kind == CallKind::Quad) {
        const auto found = names_.find(call.texture);
        items.push_back({Item::Kind::kImage, found != names_.end() ? found->second : u"?", call.x1, call.y1,
                         call.colour, -1, std::nullopt});
      } else if (call.kind == CallKind::Line) {
        items.push_back({Item::Kind::kLine, {}, call.x1, call.y1, call.colour, -1, std::nullopt});
      } else if (call.kind == CallKind::Triangles) {
        const auto atlas = atlases.find(call.texture);
        if (atlas != atlases.end()) {
          AddText(items, call, atlas->second);
        }
      }
    }
    clipsUpTo(renderer.calls.size());
    renderer.calls.clear();
    renderer.clips.clear();
    renderer.clipsAfter.clear();
    return items;
  }

 private:
  static std::map<const platform::ITexture*, int> Atlases() {
    std::map<const platform::ITexture*, int> atlases;
    for (int font = 0; gInterfaceManager != nullptr && font < kInterfaceFontCount; ++font) {
      if (const CTextureFont* face = gInterfaceManager->Font(font); face != nullptr && face->Atlas() != nullptr) {
        atlases[face->Atlas()] = font;
      }
    }
    return atlases;
  }

  static char16_t CodeAt(int font, float left, float top) {
    const CTextureFont* face = gInterfaceManager->Font(font);
    for (int slot = kFontFirstSlot; slot < 256; ++slot) {
      const FontSlot& glyph = face->Slot(slot);
      if (glyph.drawable && std::abs(glyph.left - left) < 1e-6f && std::abs(glyph.top - top) < 1e-6f) {
        return static_cast<char16_t>(slot);
      }
    }
    return u'?';
  }

  // A call's glyphs make one text; the batches after a full one are the same
  // text's, and the spaces, which draw nothing, come back from the gaps.
  void AddText(std::vector<Item>& items, const RecordingRenderer::Call& call, int font) {
    const std::vector<DrawnQuad> quads = call.Quads();
    if (quads.empty()) {
      return;
    }
    const bool continues = lastBatchFull_;
    lastBatchFull_ = quads.size() * 6 == kFontVertexBufferSize;
    Item* text = nullptr;
    if (continues && !items.empty() && items.back().kind == Item::Kind::kText && items.back().font == font &&
        items.back().y == quads.front().y0) {
      text = &items.back();
    } else {
      items.push_back({Item::Kind::kText, {}, quads.front().x0, quads.front().y0, quads.front().colour, font,
                       std::nullopt});
      text = &items.back();
    }
    for (const DrawnQuad& quad : quads) {
      const auto place = static_cast<std::size_t>(std::lround((quad.x0 - text->x) / static_cast<float>(advance_)));
      if (text->name.size() < place) {
        text->name.append(place - text->name.size(), u' ');
      }
      text->name += CodeAt(font, quad.u0, quad.v0);
    }
  }

  int advance_;
  bool lastBatchFull_ = false;
  std::map<const platform::ITexture*, std::u16string> names_;
  std::vector<std::unique_ptr<C2DObject>> kept_;
};
