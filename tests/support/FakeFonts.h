#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Fonts.h"

// A glyph of the given widths whose ink is b x rows of one coverage value,
// its top row `top` pixels below the cell top.
platform::Glyph SolidGlyph(int a, int b, int c, int rows, std::uint8_t coverage, int top = 0);

// A glyph source for atlas and layout tests: each code's glyph comes from a function.
class FakeFont : public platform::IFont {
 public:
  using Source = std::function<platform::Glyph(char32_t)>;
  FakeFont(int cellHeight, Source source) : cellHeight_(cellHeight), source_(std::move(source)) {}

  int CellHeight() const override { return cellHeight_; }
  int Ascent() const override { return cellHeight_ * 3 / 4; }
  platform::Glyph RenderGlyph(char32_t code) const override { return source_(code); }

 private:
  int cellHeight_;
  Source source_;
};

// Every code a + b + c = advance wide (a = 1, c = 1), inked over the whole cell.
std::unique_ptr<FakeFont> FixedWidthFont(int advance, int cellHeight);

// A font library that records what it is asked and opens fake faces.
class FakeFontLibrary : public platform::IFontLibrary {
 public:
  struct Request {
    std::u16string family;
    int points = 0;
    bool bold = false;
    bool italic = false;
  };
  // make may give null: that face cannot be had.
  using Maker = std::function<std::unique_ptr<platform::IFont>(const Request&)>;
  explicit FakeFontLibrary(Maker make) : make_(std::move(make)) {}

  int AddFontMemory(std::vector<std::uint8_t> bytes) override;
  std::unique_ptr<platform::IFont> OpenFont(std::u16string_view family, int points, bool bold, bool italic) override;
  // Every family: the maker decides what a face looks like.
  bool HasFamily(std::u16string_view) const override { return true; }

  const std::vector<std::vector<std::uint8_t>>& Added() const { return added_; }
  const std::vector<Request>& Requests() const { return requests_; }

 private:
  Maker make_;
  std::vector<std::vector<std::uint8_t>> added_;
  std::vector<Request> requests_;
};
