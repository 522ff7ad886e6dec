// qhframes: writes the frames of a turning or growing picture from one SVG
// source, for an animation's numbered frame files. The source's root element
// says how many frames to make (data-frames, 1 to 99) and, when it turns, how
// far it turns in all (data-turn, in degrees). Every "{angle}" in the source
// becomes the frame's angle: frame n (from 1) turns (n - 1) x turn / frames,
// so a rotor of three blades that turns a third of a turn loops without a
// seam. Every "{grow}" becomes how far the frame has grown, n / frames: the
// last frame is whole (1), for a picture that plays once and stays.
//
//   qhframes SOURCE.svg OUTPUT_STEM      writes OUTPUT_STEM01.svg, OUTPUT_STEM02.svg ...

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kAnglePlaceholder = "{angle}";
constexpr std::string_view kGrowPlaceholder = "{grow}";
constexpr int kMaxFrames = 99;

// The number in attribute="..." of the text; none when it is missing or no number.
std::optional<double> Attribute(const std::string& text, std::string_view attribute) {
  const std::string key = std::string(attribute) + "=\"";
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

std::string WithValue(std::string text, std::string_view placeholder, double value) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", value);
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + std::string_view(number).size())) {
    text.replace(at, placeholder.size(), number);
  }
  return text;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "qhframes: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return Fail("usage: qhframes SOURCE.svg OUTPUT_STEM");
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    return Fail(std::string("cannot read ") + argv[1]);
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string source = buffer.str();
  const auto frames = Attribute(source, "data-frames");
  const auto turn = Attribute(source, "data-turn");
  const bool turns = source.find(kAnglePlaceholder) != std::string::npos;
  const bool grows = source.find(kGrowPlaceholder) != std::string::npos;
  if (!frames || *frames < 1 || *frames > kMaxFrames || *frames != static_cast<int>(*frames)) {
    return Fail(std::string(argv[1]) + ": data-frames (1 to 99) is needed");
  }
  if (!turns && !grows) {
    return Fail(std::string(argv[1]) + ": nothing moves: the source holds no {angle} and no {grow}");
  }
  if (turns && !turn) {
    return Fail(std::string(argv[1]) + ": a source that turns needs data-turn (degrees)");
  }
  const int count = static_cast<int>(*frames);
  for (int frame = 0; frame < count; ++frame) {
    const int number = frame + 1;
    const std::string path = std::string(argv[2]) + static_cast<char>('0' + number / 10) +
                             static_cast<char>('0' + number % 10) + ".svg";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string text = source;
    if (turns) {
      text = WithValue(text, kAnglePlaceholder, *turn * frame / count);
    }
    out << WithValue(text, kGrowPlaceholder, static_cast<double>(number) / count);
    out.close();
    if (!out) {
      return Fail("cannot write " + path);
    }
  }
  return 0;
}
