#pragma once
// Google Benchmark's console table, then each of our hot paths against its
// reference from the same run, as a ratio, with its goal; and the paths that
// have no fair reference against a time budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

struct Bench_Ratio {
    std::string label;
    std::string ours;      // benchmark names as the table prints them
    std::string baseline;  // the fair reference
    double per = 1.0;      // items per iteration, for the per-item times printed
    double goal = 0.0;     // the ratio must stay at or below it; 0: no goal
    // The reference these figures were held against before, printed beside the
    // fair one while the old figures are still quoted; empty when none.
    std::string old_baseline = "";
    // Read the CPU-time column instead of the real-time one: for benchmarks whose
    // whole work runs on the benchmark's own thread, CPU time leaves out the
    // time the thread waited for a core on a loaded machine, and both sides
    // are measured the same way in the same run.
    bool cpu_time = false;
};

// A path measured against a share of a frame: no reference, a budget.
struct Bench_Budget {
    std::string label;
    std::string ours;
    double budget_ns;
};

class Ratio_Reporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the report is read from files more often than from a terminal.
    Ratio_Reporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One iteration run, or the median of repetitions.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            if (run.error_occurred) continue;
            const double to_ns = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            real_ns[run.run_name.str()] = run.GetAdjustedRealTime() * to_ns;
            cpu_ns[run.run_name.str()] = run.GetAdjustedCPUTime() * to_ns;
        }
    }

    void Print_Ratios(const std::vector<Bench_Ratio>& ratios) const {
        if (ratios.empty()) return;
        Print("\nRatios (Hollowmere / reference; below 1 is faster):\n");
        for (const Bench_Ratio& ratio : ratios) {
            const std::map<std::string, double>& times = ratio.cpu_time ? cpu_ns : real_ns;
            const double* ours = Find(times, ratio.ours);
            const double* reference = Find(times, ratio.baseline);
            if (!ours || !reference) continue;
            const double value = *ours / *reference;
            const std::string label = ratio.cpu_time ? ratio.label + " (CPU)" : ratio.label;
            Print("  %-66s %12.1f ns vs %12.1f ns  ratio %7.3f", label.c_str(), *ours / ratio.per,
                  *reference / ratio.per, value);
            if (ratio.goal > 0.0) Print("  goal <= %.3f %s", ratio.goal, value <= ratio.goal ? "met" : "MISSED");
            Print("\n");
            if (const double* old = ratio.old_baseline.empty() ? nullptr : Find(times, ratio.old_baseline))
                Print("  %-66s %12s    old reference %12.1f ns  ratio %7.3f\n", "", "", *old / ratio.per, *ours / *old);
        }
    }

    void Print_Budgets(const std::vector<Bench_Budget>& budgets) const {
        if (budgets.empty()) return;
        Print("\nBudgets (time per call against its share of a frame):\n");
        for (const Bench_Budget& budget : budgets) {
            const double* ours = Find(real_ns, budget.ours);
            if (!ours) continue;
            Print("  %-66s %12.1f ns of %12.1f ns  %6.1f %%  %s\n", budget.label.c_str(), *ours, budget.budget_ns,
                  100.0 * *ours / budget.budget_ns, *ours <= budget.budget_ns ? "met" : "MISSED");
        }
    }

private:
    static const double* Find(const std::map<std::string, double>& times, const std::string& name) {
        const auto found = times.find(name);
        return found == times.end() ? nullptr : &found->second;
    }

    template <typename... Args>
    void Print(const char* format, Args... args) const {
        char text[512];
        const int length = std::snprintf(text, sizeof text, format, args...);
        if (length > 0) GetOutputStream().write(text, std::min<int>(length, int(sizeof text) - 1));
        GetOutputStream().flush();
    }
    void Print(const char* text) const {
        GetOutputStream() << text;
        GetOutputStream().flush();
    }

    // Per run name, nanoseconds per iteration on each clock (manual time, where a
    // benchmark sets it, stands in the real-time column).
    std::map<std::string, double> real_ns;
    std::map<std::string, double> cpu_ns;
};

// A benchmark program's main: runs what the command line selects, then prints
// the ratios and the budgets.
inline int Run_Benchmarks_With_Ratios(int argc, char** argv, const std::vector<Bench_Ratio>& ratios,
                                      const std::vector<Bench_Budget>& budgets = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios(ratios);
    reporter.Print_Budgets(budgets);
    benchmark::Shutdown();
    return 0;
}
