/*
 * Gathers benchmark runs by name as the library reports them and prints a table of medians once
 * all are in. ReportRuns converts each time to seconds and files it in a series; Finalize walks
 * the series in the order they first appeared and looks up each engine row's baseline. Waiting
 * until the end means a twin is found whichever side ran first. A negative time stands for "no
 * figure" throughout and prints as a dash.
 */
#include "bench/MedianReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace {

constexpr std::string_view kEngine = "/engine";
constexpr std::string_view kBaseline = "/baseline";

// Where a word of the name ("/engine", "/baseline") stands as a whole word.
std::size_t FindWord(const std::string& name, std::string_view word) {
  // "/engine" is found in "SceneLoad/engine/100" but not in "X/engineer": the match must end the
  // name or be followed by a slash, otherwise the search resumes one character on.
  for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if (end == name.size() || name[end] == '/') {
      return at;
    }
  }
  return std::string::npos;
}

// Takes a copy because it sorts. An even count averages the middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) {
    return -1.0;
  }
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string FormatSeconds(double seconds) {
  char text[32];
  if (seconds < 0.0) {
    return "-";
  }
  if (seconds >= 1.0) {
    std::snprintf(text, sizeof text, "%.3g s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%.3g us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.3g ns", seconds * 1e9);
  }
  return text;
}

}  // namespace

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) {
      ++errors_;
      continue;
    }
    const bool iteration = run.run_type == Run::RT_Iteration;
    // Means, deviations and complexity fits also arrive as aggregates; letting them in would
    // overwrite the median.
    if (!iteration && run.aggregate_name != "median") {
      continue;
    }
    // run_name lacks the aggregate's suffix, so repetitions and their median land in one series.
    const std::string name = run.run_name.str();
    auto [found, added] = series_.try_emplace(name);
    if (added) {
      order_.push_back(name);
    }
    Series& series = found->second;
    // The multiplier is units per second: 2.5 ms / 1000 is 0.0025 s. Twins may thus use different
    // units.
    const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (iteration) {
      series.seconds.push_back(seconds);
    } else {
      series.medianSeconds = seconds;
    }
    for (const auto& [counter, value] : run.counters) {
      if (iteration) {
        series.counters[counter].push_back(value.value);
      } else {
        series.medianCounters[counter] = value.value;
      }
    }
  }
}

double MedianReporter::MedianSeconds(const Series& series) const {
  return series.medianSeconds >= 0.0 ? series.medianSeconds : Median(series.seconds);
}

void MedianReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::ostream& out = GetOutputStream();
  char line[256];
  out << "\nMedians, and each engine figure against its baseline in this run:\n";
  std::snprintf(line, sizeof line, "%-34s %12s %12s %8s  %s\n", "benchmark", "median", "baseline", "ratio",
                "counters (median)");
  out << line;
  for (const std::string& name : order_) {
    if (FindWord(name, kBaseline) != std::string::npos) {
      continue;
    }
    const Series& series = series_.at(name);
    const double median = MedianSeconds(series);
    double baseline = -1.0;
    // "SceneLoad/engine/100" becomes "SceneLoad/baseline/100", so arguments after the word must
    // match as well.
    if (const std::size_t at = FindWord(name, kEngine); at != std::string::npos) {
      std::string twin = name;
      twin.replace(at, kEngine.size(), kBaseline);
      if (const auto found = series_.find(twin); found != series_.end()) {
        baseline = MedianSeconds(found->second);
      }
    }
    char ratio[16] = "-";
    // A zero baseline would divide by zero, so the dash stays. 3 ms against 2 ms prints 1.50;
    // above 1 the engine is slower.
    if (baseline > 0.0 && median >= 0.0) {
      std::snprintf(ratio, sizeof ratio, "%.2f", median / baseline);
    }
    std::map<std::string, double> counters = series.medianCounters;
    for (const auto& [counter, values] : series.counters) {
      // try_emplace keeps a median the library supplied and fills in only the counters that lack
      // one.
      counters.try_emplace(counter, Median(values));
    }
    std::string counterText;
    for (const auto& [counter, value] : counters) {
      char text[64];
      std::snprintf(text, sizeof text, "%s=%.4g ", counter.c_str(), value);
      counterText += text;
    }
    std::snprintf(line, sizeof line, "%-34s %12s %12s %8s  %s\n", name.c_str(), FormatSeconds(median).c_str(),
                  FormatSeconds(baseline).c_str(), ratio, counterText.c_str());
    out << line;
  }
  out.flush();
}
