#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console's report and, at the end, a summary: every benchmark's median
// over its repetitions, and for each "GROUP/engine..." the ratio to its twin
// "GROUP/baseline..." (the same work without the engine) measured in the same run.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // Whether any benchmark stopped with an error: the run then fails.
  bool HadErrors() const { return errors_ > 0; }

 private:
  struct Series {
    std::vector<double> seconds;
    std::map<std::string, std::vector<double>> counters;
    // The library's own median, when it reports aggregates only.
    double medianSeconds = -1.0;
    std::map<std::string, double> medianCounters;
  };

  double MedianSeconds(const Series& series) const;

  std::vector<std::string> order_;
  std::map<std::string, Series> series_;
  int errors_ = 0;
};
