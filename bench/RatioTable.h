#pragma once
// Shared by the benchmark programs: a reporter that keeps every benchmark's time per iteration,
// and a table that prints each operation beside its physical limit as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The part of a benchmark's name that its argument adds: "/" and the argument. Built by appending,
// since g++ 12 at -O3 warns (-Wrestrict) about the overlap it imagines in "/" + std::to_string(n).
inline std::string ArgSuffix(int argument) {
  std::string suffix = "/";
  suffix += std::to_string(argument);
  return suffix;
}

// Keeps each benchmark's CPU and wall time per iteration, in microseconds.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> CpuTimes;
  std::map<std::string, double> RealTimes;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) {
        const double toMicro = MicrosecondsPer(run.time_unit);
        CpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime() * toMicro;
        RealTimes[run.benchmark_name()] = run.GetAdjustedRealTime() * toMicro;
      }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  static double MicrosecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-3;
      case benchmark::kMillisecond: return 1e3;
      case benchmark::kSecond: return 1e6;
      default: return 1;
    }
  }
};

// Rows of "operation, limit, both times, ratio, target and whether it is met"; a target of 0
// prints the ratio alone.
class TRatioTable {
 public:
  TRatioTable(const std::map<std::string, double>& times, int operationWidth, int limitWidth)
      : FTimes(times), FOperationWidth(operationWidth), FLimitWidth(limitWidth) {
    std::printf("\n%-*s %-*s %10s %10s %7s %7s\n", FOperationWidth, "operation", FLimitWidth, "limit", "op us",
                "limit us", "ratio", "target");
  }

  // The time of a benchmark by its full name, 0 when it did not run.
  double Time(const std::string& name) const {
    const auto it = FTimes.find(name);
    return it == FTimes.end() ? 0.0 : it->second;
  }

  void Row(const std::string& operation, const std::string& limit, double operationTime, double limitTime,
           double target) const {
    if (operationTime <= 0 || limitTime <= 0) return;
    const double ratio = operationTime / limitTime;
    std::printf("%-*s %-*s %10.1f %10.1f %7.2f", FOperationWidth, operation.c_str(), FLimitWidth, limit.c_str(),
                operationTime, limitTime, ratio);
    if (target > 0)
      std::printf(" %7.2f %s\n", target, ratio <= target ? "ok" : "MISSED");
    else
      std::printf("\n");
  }

 private:
  const std::map<std::string, double>& FTimes;
  int FOperationWidth;
  int FLimitWidth;
};

// The whole of a benchmark program's main: runs the benchmarks the command line selects, then
// hands their times to the program's table printer.
template <class PrintRatios>
int RunBenchmarksWithRatios(int argc, char** argv, PrintRatios printRatios) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
