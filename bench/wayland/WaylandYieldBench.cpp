// Times WaylandSurface::yield() with the saver shown: idle, as in the end-of-scene pause, and
// with one new line to present, as in the Voronoi stage; presentations that a yield leaves for
// the next frame count in the yields that follow. Needs a Wayland compositor (WAYLAND_DISPLAY).

#include <benchmark/benchmark.h>

#include "bench/ShowOnLoad.h"
#include "ports/wayland/WaylandSurface.h"

namespace {

kiv::Surface* gSurface = nullptr;

void BM_IdleYield(benchmark::State& state) {
    gSurface->yield();  // presents whatever the saver still owes
    for (auto _ : state) gSurface->yield();
}
BENCHMARK(BM_IdleYield);

// A scene's worth of lines (a scene of 49 points draws about as many), after which the picture
// is cleared, as at the end of every scene.
constexpr int kLinesAScene = 250;

void BM_YieldPresentingALine(benchmark::State& state) {
    float x = 0;
    int lines = 0;
    for (auto _ : state) {
        if (++lines % kLinesAScene == 0) gSurface->clear(kiv::FormId::frmKiv);
        x = x < 1000 ? x + 1 : 0;
        gSurface->line(x, 10, 1000 - x, 700, kiv::RGB(255, 0, 0));
        gSurface->yield();
    }
}
BENCHMARK(BM_YieldPresentingALine);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The bench takes no instance lock: it never asks for a previous instance.
    const auto surface = kiv::wayland::WaylandSurface::Saver(argc, argv, "bench");
    kiv::ShowOnLoad events(*surface);
    surface->attach(events);
    surface->load(kiv::FormId::frmKiv);
    gSurface = surface.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
