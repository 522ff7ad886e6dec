// Start-up: from process start to the first presented frame of the demo's main
// menu, and the game's peak resident memory at that moment, for the built
// game run headless. The game runs from a copy of its folder without the
// splash pictures, so that it starts with the main menu as a copy without them
// does, rather than waiting through the pictures' fixed seconds.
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
#include "engine/resources/WideText.h"
#include "platform/LooseFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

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

double Megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

void StartUp_Program(benchmark::State& state) {
  const TempDir root;
  const fs::path game = root / "game";
  fs::copy(QH_GAME_DIR, game, fs::copy_options::recursive);
  for (std::uint16_t number = 1; number <= CSplashPuzzle::kPictureCount; ++number) {
    if (const auto picture = platform::FindLooseFile(ToUtf8(CSplashPuzzle::PicturePath(number)), game)) {
      fs::remove(*picture);
    }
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

BENCHMARK(StartUp_Program)->Name("StartUp/program")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
