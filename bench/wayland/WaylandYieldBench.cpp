// Times WaylandSurface::yield() with the saver shown. Needs a Wayland compositor
// (WAYLAND_DISPLAY).

#include "bench/YieldBenchmarks.h"
#include "ports/wayland/WaylandSurface.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The bench takes no instance lock: it never asks for a previous instance.
    const auto surface = kiv::wayland::WaylandSurface::Saver(argc, argv, "bench");
    kiv::bench::RunYieldBenchmarks(*surface);
}
