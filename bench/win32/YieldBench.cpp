// kiv-yield-bench.exe: the cost of Win32Surface::yield() with the saver window shown, against a
// bare PeekMessage loop in the same run: idle, as in the end-of-scene pause, and right after
// one line was drawn, as in the Voronoi stage. Interleaves the three in rounds, so that load
// from elsewhere falls on all of them alike, and prints the medians over the rounds. Aware of
// the DPI, as kiv.scr is through its manifest, so that at 200 % it draws at device resolution.
//
//   kiv-yield-bench.exe [ROUNDS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/ShowOnLoad.h"
#include "ports/win32/Win32Surface.h"
#include "ports/win32/WinApi.h"

namespace {

constexpr int kIdleCalls = 20000;
constexpr int kLineCalls = 2000;

template <typename Work>
double MicrosecondsPerCall(int calls, Work work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; ++i) work(i);
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / calls;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void BarePeekMessageLoop() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetProcessDPIAware();
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
    kiv::win32::Win32Surface surface(GetModuleHandleW(nullptr), "",
                                     kiv::win32::Win32Surface::SecondInstance::JustEnds);
    kiv::ShowOnLoad events(surface);
    surface.attach(events);
    surface.load(kiv::FormId::frmKiv);
    for (int i = 0; i < kIdleCalls; ++i) surface.yield();  // settle: the first paint, caches

    std::vector<double> bare, idle, ratio, afterLine;
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(MicrosecondsPerCall(kIdleCalls, [](int) { BarePeekMessageLoop(); }));
        idle.push_back(MicrosecondsPerCall(kIdleCalls, [&](int) { surface.yield(); }));
        ratio.push_back(idle.back() / bare.back());
        afterLine.push_back(MicrosecondsPerCall(kLineCalls, [&](int i) {
            const float x = static_cast<float>(i % 1000);
            surface.line(x, 10, 1000 - x, 700, kiv::RGB(255, 0, 0));
            surface.yield();
        }));
    }
    std::printf("rounds: %d\n", rounds);
    std::printf("bare PeekMessage loop: %.2f us\n", Median(bare));
    std::printf("idle yield: %.2f us\n", Median(idle));
    std::printf("idle yield / bare loop: %.3f\n", Median(ratio));
    std::printf("yield after one line: %.2f us\n", Median(afterLine));
    return 0;
}
