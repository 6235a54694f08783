// The plain-copy references the speed figures are measured against, and the
// way a figure and its reference are timed together in one benchmark, so a
// busy machine slows both alike and their ratio stays meaningful.
//
// A benchmark that reports a figure against a reference calls
// TimeBesideReference and is registered with ->UseManualTime(); one with an
// absolute goal (milliseconds to enter an area, say) calls ReportAbsoluteGoal.
// Every program's main (summary_main.cpp) prints, after the usual output, a
// table of these figures: time, reference, ratio, goal and whether it holds.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

struct BenchRect {
    int x;
    int y;
    int width;
    int height;
};

// One memcpy of the 320x240 16-bit back screen into a buffer of the same size.
void CopyFrameReference();

// Copies each rectangle, clipped to the back screen, row by row from a 5-6-5
// source (sourceStride pixels a row, its top-left at the rectangle's top-left):
// one call of the C library's memcpy per visible row, what drawing opaque
// pictures cannot beat.
void CopyRowsReference(const BenchRect* rects, int count, const uint16_t* source, int sourceStride);

// Runs figure() then reference() in every iteration and times each. The
// benchmark's own time is the figure's; its counters hold figure_us,
// reference_us, ratio (figure over reference) and goal (the largest ratio
// that meets it; 0 for a figure shown for information only), and its label
// names the reference.
template <class Figure, class Reference>
void TimeBesideReference(benchmark::State& state, const char* referenceName, double goalRatio, Figure&& figure,
                         Reference&& reference) {
    using Clock = std::chrono::steady_clock;
    double figureSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        figure();
        benchmark::ClobberMemory();
        const Clock::time_point middle = Clock::now();
        reference();
        benchmark::ClobberMemory();
        const Clock::time_point end = Clock::now();
        const double figureTime = std::chrono::duration<double>(middle - start).count();
        figureSeconds += figureTime;
        referenceSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(figureTime);
    }
    const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["figure_us"] = figureSeconds / n * 1e6;
    state.counters["reference_us"] = referenceSeconds / n * 1e6;
    state.counters["ratio"] = referenceSeconds > 0 ? figureSeconds / referenceSeconds : 0.0;
    state.counters["goal"] = goalRatio;
    state.SetLabel(referenceName);
}

// For a figure with an absolute goal: the benchmark's mean time per iteration
// is compared with goalMicroseconds in the summary table.
inline void ReportAbsoluteGoal(benchmark::State& state, double goalMicroseconds) {
    state.counters["goal_us"] = goalMicroseconds;
}
