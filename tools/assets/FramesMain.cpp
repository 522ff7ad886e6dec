// qhframes: writes the numbered frames of an animation from one SVG source.
// The source's root element says how many frames to make (data-frames, 1 to
// 99), the number of the first one (data-first, 1 unless given: a sequence
// may count from 0) and, for a picture that turns, how far its frames turn in
// all (data-turn, in degrees). Its placeholders (tools/lib/SvgTemplate.h)
// name what changes from frame to frame:
//   "angle"  frame n (from 0) turns n x turn / frames, so a rotor of three
//            blades that turns a third of a turn loops without a seam;
//   "grow"   how far frame n has grown, (n + 1) / frames: the last frame is
//            whole (1), for a picture that plays once and stays;
//   "frame"  n itself, so that figures move from frame to frame.
//
//   qhframes SOURCE.svg OUTPUT_STEM      writes OUTPUT_STEM01.svg, OUTPUT_STEM02.svg ...

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/lib/SvgTemplate.h"

namespace {

constexpr int kLastNumber = 99;

// The number in attribute="..." of the text; none when it is missing or no number.
std::optional<double> Attribute(const std::string& text, std::string_view attribute) {
  const std::string key = " " + std::string(attribute) + "=\"";
  const size_t start = text.find(key);
  if (start == std::string::npos) {
    return std::nullopt;
  }
  const char* first = text.data() + start + key.size();
  const char* last = text.data() + text.size();
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end == last || *end != '"') {
    return std::nullopt;
  }
  return value;
}

bool IsWhole(double value) { return value == static_cast<int>(value); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "qhframes: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return Fail("usage: qhframes SOURCE.svg OUTPUT_STEM");
  }
  const std::string sourcePath = argv[1];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    return Fail("cannot read " + sourcePath);
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string source = buffer.str();
  const auto frames = Attribute(source, "data-frames");
  const double first = Attribute(source, "data-first").value_or(1.0);
  const auto turn = Attribute(source, "data-turn");
  if (!frames || *frames < 1 || !IsWhole(*frames) || first < 0 || !IsWhole(first) ||
      first + *frames - 1 > kLastNumber) {
    return Fail(sourcePath + ": data-frames (1 or more) and data-first (0 or more) must number frames up to 99");
  }
  const auto names = PlaceholderNames(source);
  if (!names.contains("angle") && !names.contains("grow") && !names.contains("frame")) {
    return Fail(sourcePath + ": nothing moves: the source names no angle, grow or frame");
  }
  if (names.contains("angle") && !turn) {
    return Fail(sourcePath + ": a source that turns needs data-turn (degrees)");
  }
  const int count = static_cast<int>(*frames);
  for (int frame = 0; frame < count; ++frame) {
    const auto values = [&](std::string_view name) -> std::optional<std::string> {
      if (name == "frame") {
        return PlaceholderNumber(frame);
      }
      if (name == "angle" && turn) {
        return PlaceholderNumber(*turn * frame / count);
      }
      if (name == "grow") {
        return PlaceholderNumber(static_cast<double>(frame + 1) / count);
      }
      return std::nullopt;
    };
    std::string error;
    const auto text = FillPlaceholders(source, values, error);
    if (!text) {
      return Fail(sourcePath + ": " + error);
    }
    const int number = static_cast<int>(first) + frame;
    const std::string path = std::string(argv[2]) + static_cast<char>('0' + number / 10) +
                             static_cast<char>('0' + number % 10) + ".svg";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *text;
    out.close();
    if (!out) {
      return Fail("cannot write " + path);
    }
  }
  return 0;
}
