// How long the scene's thread takes to end once asked, from a running scene: what holds up the
// lock screen's end.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <memory>

#include "platform/common/User32StandIn.h"
#include "ports/quick/SceneThread.h"
#include "ports/quick/WorkerSurface.h"
#include "programs/kiv-plasma/SaverRun.h"

namespace {

using kiv::quick::PictureExchange;
using kiv::quick::SceneThread;

// The scene on a picture of width x height, until a picture is offered, then taken as the GUI
// takes them; the time from the stop asked to the thread's end.
void BM_StopRunningScene(benchmark::State& state) {
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        PictureExchange exchange;
        exchange.setLayout({size, 1});
        std::unique_ptr<SceneThread> thread;
        exchange.onChanged = [&] {
            if (thread) thread->wakeUp();
        };
        thread = std::make_unique<SceneThread>([&] {
            kiv::quick::WorkerSurface surface(exchange, false);
            kiv::User32StandIn user32;
            kiv::RunSaverWindow(surface, user32);
        });
        while (!exchange.take()) QThread::msleep(1);
        QThread::msleep(20);
        exchange.take();
        state.ResumeTiming();
        exchange.askStop();
        thread->join();
    }
}
BENCHMARK(BM_StopRunningScene)
    ->Args({1024, 768})
    ->Args({3840, 2160})
    ->Args({7680, 4320})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
