// Times QtSurface::yield() with the saver window shown. Needs a display (or
// QT_QPA_PLATFORM=offscreen).

#include <QApplication>

#include "bench/YieldBenchmarks.h"
#include "ports/qt/QtSurface.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    kiv::qt::QtSurface surface(argc, argv, nullptr);
    kiv::bench::RunYieldBenchmarks(surface);
}
