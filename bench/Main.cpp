// The benchmark program: Google Benchmark's flags, the median summary at the
// end, and a failed run when any benchmark could not run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/MedianReporter.h"

int main(int argc, char** argv) {
  // Headless, as the tests run: no display, no sound card.
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.HadErrors() ? 1 : 0;
}
