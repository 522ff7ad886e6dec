// The benchmark program: Google Benchmark's flags, the median summary at the
// end, and a failed run when any benchmark could not run; or, started with a
// holding argument, one stage held for the peak memory benchmark to read.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/BusiestDistrict.h"
#include "bench/MedianReporter.h"

int main(int argc, char** argv) {
  // Headless, as the tests run: no display, no sound card.
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  if (argc == 2 && IsHoldingArgument(argv[1])) {
    return HoldStage(argv[1]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.HadErrors() ? 1 : 0;
}
