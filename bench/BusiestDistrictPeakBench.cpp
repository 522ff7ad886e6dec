// The peak resident memory of the busiest district (BusiestDistrict.h), in a
// process of its own that holds the district for a while, against the same
// process holding no district.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BusiestDistrict.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Enough of a child's trace to say why it failed.
constexpr std::size_t kMostOutputShown = 2000;

// The program's environment as it is: the held stage traces nothing more than
// a benchmark does.
std::vector<std::string> OurEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.emplace_back(*entry);
  }
  return environment;
}

// Runs the program again holding that stage; its peak resident memory in MB.
std::optional<double> PeakOfHolding(std::string_view which, std::string& problem) {
  const TempDir folder;
  ChildProcess child(fs::read_symlink("/proc/self/exe"), {std::string(which)}, folder.Path(), OurEnvironment());
  if (!child.Started() || !child.WaitFor(kHoldingMark)) {
    problem = "the held stage did not start: " + child.Output().substr(0, kMostOutputShown);
    return std::nullopt;
  }
  const std::optional<long> peakKb = child.PeakResidentKb();
  child.Signal(SIGTERM);
  if (child.WaitExit() != 0 || !peakKb) {
    problem = "the held stage did not end cleanly: " + child.Output().substr(0, kMostOutputShown);
    return std::nullopt;
  }
  return static_cast<double>(*peakKb) / 1024.0;
}

// The district's peak and the bare program's, each in a process of its own.
void BusiestDistrictPeak(benchmark::State& state) {
  double districtMb = 0.0;
  double bareMb = 0.0;
  for (auto _ : state) {
    std::string problem;
    const std::optional<double> district = PeakOfHolding(kHoldBusiestDistrict, problem);
    const std::optional<double> bare = district ? PeakOfHolding(kHoldBareStage, problem) : std::nullopt;
    if (!bare) {
      state.SkipWithError(problem.c_str());
      return;
    }
    districtMb = std::max(districtMb, *district);
    bareMb = std::max(bareMb, *bare);
  }
  state.counters["peak_MB"] = districtMb;
  state.counters["bare_peak_MB"] = bareMb;
  state.counters["to_bare"] = districtMb / bareMb;
}

BENCHMARK(BusiestDistrictPeak)->Name("BusiestDistrictPeak/program")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
