// The main of every benchmark program: Google Benchmark's usual console
// output, then a table of the figures measured against a reference or an
// absolute goal (see reference.h). With VM_BENCH_SUMMARY set to a file name,
// the table's rows are also appended there as tab-separated lines, so a script
// running several programs can print one table for all.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One row of the summary table. A negative referenceUs marks a row with an absolute goal, and then
// goal is in microseconds. met is worked out once, when the row is collected, so the printing code
// only reads it.
struct Figure {
    std::string name;
    std::string reference;
    double figureUs;
    double referenceUs;  // < 0: none
    double ratio;
    double goal;  // a ratio, or microseconds when referenceUs < 0
    bool met;
};

// The usual console output comes first and rows are only collected here, so PrintTable has
// something to show only after RunSpecifiedBenchmarks has returned.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With --benchmark_repetitions, the medians stand for the runs.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Runs that failed are skipped. So are per-repetition runs and the mean and stddev
            // aggregates. With --benchmark_repetitions=5, only the median row of each benchmark
            // reaches the table.
            if (run.error_occurred || !(single || median)) continue;
            const auto ratio = run.counters.find("ratio");
            const auto goal = run.counters.find("goal");
            const auto goalUs = run.counters.find("goal_us");
            // This branch expects figure_us and reference_us beside ratio and goal, as
            // TimeBesideReference sets all four. A goal of 0 or less always counts as met. For
            // example, a ratio of 1.3 against a goal of 1.5 is met, and 1.6 is not.
            if (ratio != run.counters.end() && goal != run.counters.end()) {
                const double figureUs = run.counters.at("figure_us").value;
                const double referenceUs = run.counters.at("reference_us").value;
                figures_.push_back(Figure{run.benchmark_name(), run.report_label, figureUs, referenceUs,
                                          ratio->second.value, goal->second.value,
                                          goal->second.value <= 0 || ratio->second.value <= goal->second.value});
            } else if (goalUs != run.counters.end()) {
                // The adjusted real time is per iteration and in the run's own unit. For example,
                // 2.5 in kMillisecond becomes 2500 microseconds.
                const double us = run.GetAdjustedRealTime() * MicrosecondsPer(run.time_unit);
                figures_.push_back(
                    Figure{run.benchmark_name(), "-", us, -1, 0, goalUs->second.value, us <= goalUs->second.value});
            }
        }
    }

    // Rows take one of three shapes: information only, a ratio with a goal, or an absolute goal.
    // The same rows then go to the file as well.
    void PrintTable() const {
        if (figures_.empty()) return;
        std::printf("\n%-56s %12s  %-36s %12s %8s %8s  %s\n", "figure", "time us", "reference", "ref us", "ratio",
                    "goal", "met");
        for (const Figure& f : figures_) {
            // A reference with no positive goal is shown for information only, so the goal and met
            // columns print "-".
            if (f.referenceUs >= 0 && f.goal <= 0) {
                std::printf("%-56s %12.2f  %-36s %12.2f %7.2fx %8s  %s\n", f.name.c_str(), f.figureUs,
                            f.reference.c_str(), f.referenceUs, f.ratio, "-", "-");
            } else if (f.referenceUs >= 0) {
                std::printf("%-56s %12.2f  %-36s %12.2f %7.2fx %7.2fx  %s\n", f.name.c_str(), f.figureUs,
                            f.reference.c_str(), f.referenceUs, f.ratio, f.goal, f.met ? "yes" : "NO");
            } else {
                // An absolute goal prints as whole microseconds, for example "  2000us".
                std::printf("%-56s %12.2f  %-36s %12s %8s %6.0fus  %s\n", f.name.c_str(), f.figureUs, "-", "-", "-",
                            f.goal, f.met ? "yes" : "NO");
            }
        }
        // An unset or empty variable means no file. The file is opened for appending, so several
        // programs add to one file. If it cannot be opened, the file is silently skipped.
        const char* file = std::getenv("VM_BENCH_SUMMARY");
        if (file == nullptr || *file == '\0') return;
        FILE* out = std::fopen(file, "a");
        if (out == nullptr) return;
        // Absolute-goal rows carry -1 as the reference and 0 as the ratio. Their met column reads
        // "-" whenever the goal is 0 or less.
        for (const Figure& f : figures_)
            std::fprintf(out, "%s\t%.2f\t%s\t%.2f\t%.2f\t%.2f\t%s\n", f.name.c_str(), f.figureUs, f.reference.c_str(),
                         f.referenceUs, f.ratio, f.goal, f.goal <= 0 ? "-" : (f.met ? "yes" : "NO"));
        std::fclose(out);
    }

private:
    // Gives the factor from the run's time unit to microseconds. kMicrosecond falls to the default
    // of 1.
    static double MicrosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-3;
            case benchmark::kMillisecond:
                return 1e3;
            case benchmark::kSecond:
                return 1e6;
            default:
                return 1.0;
        }
    }

    std::vector<Figure> figures_;
};

}  // namespace

// Initialize removes the flags it knows. Any argument left over ends the program with 1 before
// anything runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
