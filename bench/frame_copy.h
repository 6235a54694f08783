// The reference the frame figures are measured against: one memcpy of the
// 320x240 16-bit back screen, timed in the same run as the figure, and the
// counters that print a figure beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform.h"

// Nanoseconds of one frame copy: the median of 31 batches of 500 copies.
inline double MeasureFrameCopyNs() {
    static uint16_t copy[BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT];
    const uint16_t* screen = GetBackScreenPixels();
    constexpr int BATCHES = 31;
    constexpr int COPIES = 500;
    std::vector<double> batches;
    for (int b = 0; b < BATCHES; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < COPIES; ++i) {
            std::memcpy(copy, screen, sizeof copy);
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        batches.push_back(took.count() / COPIES);
    }
    std::nth_element(batches.begin(), batches.begin() + BATCHES / 2, batches.end());
    return batches[BATCHES / 2];
}

// Puts the reference and the ratio of the figure to it beside a figure whose
// mean is `figureNs` nanoseconds, with the goal as the largest ratio allowed.
inline void ReportAgainstFrameCopy(benchmark::State& state, double figureNs, double goalRatio) {
    const double reference = MeasureFrameCopyNs();
    state.counters["copy_ns"] = reference;
    state.counters["ratio"] = reference > 0 ? figureNs / reference : 0;
    state.counters["goal_ratio"] = goalRatio;
}
