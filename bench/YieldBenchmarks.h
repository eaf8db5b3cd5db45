#pragma once

// The yield's cost with the saver shown, on whichever backend's surface the program loads: idle,
// as in the end-of-scene pause, and with one new line to present, as in the Voronoi stage;
// presentations that a yield leaves for the next frame count in the yields that follow.

#include <benchmark/benchmark.h>

#include "bench/ShowOnLoad.h"
#include "platform/Surface.h"

namespace kiv::bench {

inline Surface* gShownSurface = nullptr;

inline void BM_IdleYield(benchmark::State& state) {
    gShownSurface->yield();  // presents whatever the saver still owes
    for (auto _ : state) gShownSurface->yield();
}
BENCHMARK(BM_IdleYield);

// A scene's worth of lines (a scene of 49 points draws about as many), after which the picture
// is cleared, as at the end of every scene.
inline constexpr int kLinesAScene = 250;

inline void BM_YieldPresentingALine(benchmark::State& state) {
    float x = 0;
    int lines = 0;
    for (auto _ : state) {
        if (++lines % kLinesAScene == 0) gShownSurface->clear(FormId::frmKiv);
        x = x < 1000 ? x + 1 : 0;
        gShownSurface->line(x, 10, 1000 - x, 700, RGB(255, 0, 0));
        gShownSurface->yield();
    }
}
BENCHMARK(BM_YieldPresentingALine);

// Shows the saver on `surface` and runs the benchmarks the command line asks for.
inline void RunYieldBenchmarks(Surface& surface) {
    ShowOnLoad events(surface);
    surface.attach(events);
    surface.load(FormId::frmKiv);
    gShownSurface = &surface;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

}  // namespace kiv::bench
