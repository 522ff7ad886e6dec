// Start-up: from process start to the first presented frame, and the peak
// resident memory of that process, for the built game and for the engine's
// start-up path run alone.
#include "bench/StartUpBench.h"

#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppState.h"
#include "engine/app/Shell.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/modes/SceneManager.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureManager.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/Platform.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game's trace line after its first frame was presented.
constexpr std::string_view kGameFirstFrame = "Frame loop - first frame";
constexpr std::string_view kChildFirstFrame = "Start-up child - first frame presented";

struct Launch {
  fs::path program;
  std::vector<std::string> arguments;
  std::string_view firstFrameLine;
};

void MeasureStartUp(benchmark::State& state, const Launch& launch) {
  const TempDir home;
  const std::vector<std::string> environment = HeadlessGameEnvironment(home.Path());
  double peakMb = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    ChildProcess child(launch.program, launch.arguments, QH_GAME_DIR, environment);
    if (!child.Started() || !child.WaitFor(launch.firstFrameLine)) {
      state.SkipWithError(("no first frame: " + child.Output()).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    // Read while it still shows its first frame.
    const std::optional<long> peakKb = child.PeakResidentKb();
    child.Signal(SIGTERM);
    if (child.WaitExit() != 0 || !peakKb) {
      state.SkipWithError(("did not end cleanly: " + child.Output()).c_str());
      break;
    }
    peakMb = std::max(peakMb, static_cast<double>(*peakKb) / 1024.0);
  }
  state.counters["peak_MB"] = peakMb;
}

// The built game as a player starts it, until its trace reports the first frame.
void StartUp_Program(benchmark::State& state) {
  MeasureStartUp(state, {fs::path(QH_GAME_DIR) / "quillhaven", {}, kGameFirstFrame});
}

// The engine's start-up path alone, in a fresh copy of this program.
void StartUp_EnginePath(benchmark::State& state) {
  MeasureStartUp(state, {fs::read_symlink("/proc/self/exe"), {std::string(kStartUpChildFlag)}, kChildFirstFrame});
}

BENCHMARK(StartUp_Program)->Name("StartUp/program")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_EnginePath)->Name("StartUp/enginePath")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int RunStartUpChild() {
  // It waits at its first frame, as the game does, until it is told to stop.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  const std::unique_ptr<platform::IFontLibrary> fonts = platform::CreateFontLibrary();
  const std::unique_ptr<platform::IRenderer> renderer = platform::CreateHeadlessRenderer();
  if (!fonts || !renderer) {
    return 1;
  }
  gPlatform.fonts = fonts.get();
  gPlatform.renderer = renderer.get();
  gMaxTextureWidth = renderer->MaxTextureSize();
  gMaxTextureHeight = renderer->MaxTextureSize();
  int result = 1;
  {
    // In the order the game makes them; the start script's first command
    // loads the main menu in the first frame.
    CArchiveManager archives("data");
    CTextureManager textures;
    CInterfaceManager interfaceManager;
    CSceneManager scenes;
    CEventManager events;
    CVariableStore store;
    events.RunCommands(u"scene mainmenu", nullptr);
    UpdateFrame(0.0f);
    RenderFrame();
    PresentFrame();
    if (gCurrentScene != nullptr && EqualsNoCase(gCurrentScene->SceneName(), u"scenes\\mainmenu.qvf")) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(kChildFirstFrame.size()), kChildFirstFrame.data());
      int signal = 0;
      sigwait(&stop, &signal);
      result = 0;
    }
    scenes.UnloadCurrentScene();
  }
  gPlatform = {};
  return result;
}
