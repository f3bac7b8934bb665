#pragma once
// What the benchmark programs print at their end: each measure against its
// goal, as a ratio to a reference measured in the same run or as a time.
// A benchmark's time per iteration is its median when repetitions are
// asked for (--benchmark_repetitions=6), else its fastest run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  std::map<std::string, double> fastest;
  std::map<std::string, bool> fromMedian;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median") continue;
        seconds[name] = run.real_accumulated_time / double(run.iterations);
        fromMedian[name] = true;
      } else if (run.iterations > 0) {
        const double t = run.real_accumulated_time / double(run.iterations);
        if (!fastest.count(name) || t < fastest[name]) fastest[name] = t;
        if (!fromMedian[name]) seconds[name] = fastest[name];
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const double* Find(const std::string& name) const {
    const auto it = seconds.find(name);
    return it == seconds.end() ? nullptr : &it->second;
  }
};

// Our time over the reference's, with the goal beside it.
inline void Ratio(const RecordingReporter& r, const std::string& ours, const std::string& reference,
                  const char* goal) {
  const double* a = r.Find(ours);
  const double* b = r.Find(reference);
  if (!a || !b) return;
  std::printf("%-34s / %-30s = %6.2fx   (goal: %s)\n", ours.c_str(), reference.c_str(), *a / *b, goal);
}

// A time per iteration, in `unit` (1e-3 for ms, 1e-6 for us), beside its goal.
inline void Time(const RecordingReporter& r, const std::string& ours, double unit, const char* unitName,
                 const char* goal) {
  const double* a = r.Find(ours);
  if (!a) return;
  std::printf("%-34s   %10.3f %-21s   (goal: %s)\n", ours.c_str(), *a / unit, unitName, goal);
}

}  // namespace bench
