#pragma once
// Google Benchmark's console table, then each of our hot paths against its
// baseline from the same run, as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct Bench_Ratio {
    std::string label;
    std::string ours;      // benchmark names as the table prints them
    std::string baseline;
    double per = 1.0;      // items per iteration, for the per-item times printed
};

class Ratio_Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One iteration run, or the median of repetitions.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        }
    }

    void Print_Ratios(const std::vector<Bench_Ratio>& ratios) const {
        printf("\nRatios (Hollowmere / baseline; below 1 is faster):\n");
        for (const Bench_Ratio& ratio : ratios) {
            const auto a = nanoseconds.find(ratio.ours);
            const auto b = nanoseconds.find(ratio.baseline);
            if (a == nanoseconds.end() || b == nanoseconds.end()) continue;
            printf("  %-58s %10.1f ns vs %10.1f ns  ratio %.2f\n", ratio.label.c_str(), a->second / ratio.per,
                   b->second / ratio.per, a->second / b->second);
        }
    }

private:
    std::map<std::string, double> nanoseconds;
};

// A benchmark program's main: runs what the command line selects, then prints
// the ratios.
inline int Run_Benchmarks_With_Ratios(int argc, char** argv, const std::vector<Bench_Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios(ratios);
    benchmark::Shutdown();
    return 0;
}
