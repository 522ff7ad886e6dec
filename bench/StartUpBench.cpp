// Start-up: from process start to the first presented frame of the demo's main
// menu, and the game's peak resident memory at that moment, for the built
// game run headless. The game runs from a copy of its folder without the
// splash pictures, so that it starts with the main menu as a copy without them
// does, rather than waiting through the pictures' fixed seconds. A second run
// takes the fonts out of the font table, so that what the font atlases hold
// shows as the difference.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/modes/SplashPuzzle.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "platform/LooseFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tools/lib/ArchiveWriter.h"
#include "tools/lib/TextFileWriter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game's trace after its first frame was presented; the start script
// loads the main menu in that frame.
constexpr std::string_view kFirstFrame = "Frame loop - first frame";
constexpr std::string_view kMainMenuLoaded = "Event: scene mainmenu";
// A second and a half later the menu asks for a new player's name in a box.
constexpr std::string_view kNameBoxOpened = "Event: buttonbox";
constexpr std::chrono::milliseconds kBoxFadeIn{400};

constexpr char16_t kFontTable[] = u"text\\font.txt";

double Megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

// The font table with its header and colours but no font, so that no atlas is made.
std::vector<std::uint8_t> WithoutFonts(const std::vector<std::uint8_t>& table) {
  std::u16string text;
  for (std::size_t at = 2; at + 1 < table.size(); at += 2) {  // after the byte-order mark
    text += static_cast<char16_t>(table[at] | table[at + 1] << 8);
  }
  std::u16string kept;
  std::size_t start = 0;
  for (std::size_t end = text.find(u'\n'); end != std::u16string::npos; end = text.find(u'\n', start)) {
    const std::u16string_view line = std::u16string_view(text).substr(start, end + 1 - start);
    if (start == 0 || (line.front() >= u'0' && line.front() <= u'9')) {
      kept += line;
    }
    start = end + 1;
  }
  return Utf16TextFile(kept);
}

// Packs the game folder's text archive again with a font table without fonts.
bool TakeOutTheFonts(const fs::path& game) {
  ArchiveWriter writer;
  {
    CArchiveManager archives(game / "data");
    std::u16string path;
    if (!archives.FindFirst(kFontTable)) {
      return false;
    }
    while (archives.FindNext(u"", path, u"")) {
      auto bytes = archives.ReadFile(path);
      if (!bytes) {
        return false;
      }
      writer.Add(path, EqualsNoCase(path, kFontTable) ? WithoutFonts(*bytes) : std::move(*bytes));
    }
  }
  std::string problem;
  return writer.WriteTo(game / "data" / "text.dat", problem);
}

void StartUp_Program(benchmark::State& state, bool withFontAtlases) {
  const TempDir root;
  const fs::path game = root / "game";
  fs::copy(QH_GAME_DIR, game, fs::copy_options::recursive);
  for (std::uint16_t number = 1; number <= CSplashPuzzle::kPictureCount; ++number) {
    if (const auto picture = platform::FindLooseFile(ToUtf8(CSplashPuzzle::PicturePath(number)), game)) {
      fs::remove(*picture);
    }
  }
  if (!withFontAtlases && !TakeOutTheFonts(game)) {
    state.SkipWithError("the font table could not be emptied");
    return;
  }
  const std::vector<std::string> environment = HeadlessGameEnvironment(root.Path());
  double peakMb = 0.0;
  double peakWithBoxMb = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    ChildProcess child(game / "quillhaven", {}, game, environment);
    if (!child.Started() || !child.WaitFor(kFirstFrame) || child.Output().find(kMainMenuLoaded) == std::string::npos) {
      state.SkipWithError(("no first frame of the main menu: " + child.Output()).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    // Read while the game still shows its first frame.
    const std::optional<long> peakKb = child.PeakResidentKb();
    // Once a run, the menu as the player first meets it: with the name box
    // up, whose text brings more of the fonts onto the renderer.
    std::optional<long> withBoxKb;
    if (peakWithBoxMb == 0.0 && child.WaitFor(kNameBoxOpened)) {
      std::this_thread::sleep_for(kBoxFadeIn);
      withBoxKb = child.PeakResidentKb();
    }
    child.Signal(SIGTERM);
    if (child.WaitExit() != 0 || !peakKb) {
      state.SkipWithError(("the game did not end cleanly: " + child.Output()).c_str());
      break;
    }
    peakMb = std::max(peakMb, Megabytes(*peakKb));
    peakWithBoxMb = std::max(peakWithBoxMb, Megabytes(withBoxKb.value_or(0)));
  }
  state.counters["peak_MB"] = peakMb;
  state.counters["peak_MB_name_box"] = peakWithBoxMb;
}

BENCHMARK_CAPTURE(StartUp_Program, with_fonts, true)
    ->Name("StartUp/program")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp_Program, without_fonts, false)
    ->Name("StartUp/program_without_font_atlases")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
