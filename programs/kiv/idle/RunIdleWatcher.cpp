#include "programs/kiv/idle/RunIdleWatcher.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "ports/linux/SignalWatch.h"
#include "ports/linux/SingleInstance.h"
#include "ports/qt/DisplayChoice.h"
#include "programs/kiv/idle/IdleTime.h"
#include "programs/kiv/idle/IdleWatcher.h"
#include "programs/kiv/idle/MutterIdleSource.h"
#include "programs/kiv/idle/WaylandIdleSource.h"
#include "programs/kiv/idle/X11IdleSource.h"

namespace kiv::idle {
namespace {

constexpr int kBadUsage = 2;
constexpr int kNoSource = 1;

using OpenSource = std::unique_ptr<IdleSource> (*)(const qt::DisplayChoice&, std::string&);

// GNOME's monitor first, since mutter offers no Wayland idle protocol and its X server's idle
// time sees no Wayland input; else the idle time of the display the saver will draw on.
std::unique_ptr<IdleSource> OpenIdleSource(const qt::DisplayChoice& display,
                                           std::string& problems) {
    std::string problem;
    if (auto gnome = MutterIdleSource::Open(display, problem)) return gnome;
    problems = problem;
    if (!display.problem.empty()) {
        problems += ", and no X display or Wayland compositor (" + display.problem + ")";
        return nullptr;
    }
    const OpenSource open = display.x11 ? &X11IdleSource::Open : &WaylandIdleSource::Open;
    if (auto source = open(display, problem)) return source;
    problems += ", " + problem;
    return nullptr;
}

// One watcher per display, whichever kind the session's is.
std::string WatcherScope(const qt::DisplayChoice& display) {
    return "idle-" + (display.scope.empty() ? std::string("no-display") : display.scope);
}

}  // namespace

int RunIdleWatcher(int argc, char** argv, const std::string& program) {
    const auto idleTime = argc == 3 ? ParseIdleTime(argv[2]) : std::nullopt;
    if (!idleTime) {
        std::fprintf(stderr, "usage: kiv --idle SECONDS (a whole number from 1 to %lld)\n",
                     static_cast<long long>(kLongestIdleTime.count()));
        return kBadUsage;
    }
    // The display the saver will draw on, decided once: its idle time is watched, and the
    // saver started is told to draw there.
    qt::DisplayChoice display = qt::ChooseDisplay();
    if (display.problem.empty()) qt::UseDisplay(display);
    desktop::SingleInstance instance(WatcherScope(display));
    if (instance.anotherRuns()) {
        std::fputs("kiv: an idle watcher runs for this display already\n", stderr);
        return 0;
    }
    QCoreApplication app(argc, argv);
    std::string problems;
    const std::unique_ptr<IdleSource> source = OpenIdleSource(display, problems);
    if (!source) {
        std::fprintf(stderr, "kiv: no idle time to watch: %s\n", problems.c_str());
        instance.release();
        return kNoSource;
    }
    display.x11.reset();  // the X source, if it is one, keeps the connection
    // Later, since a source may be lost before the event loop runs.
    source->onLost = [](const char* what) {
        std::fprintf(stderr, "kiv: %s; the idle watcher ends\n", what);
        QTimer::singleShot(0, [] { QCoreApplication::exit(kNoSource); });
    };
    int status = 0;
    {
        desktop::SignalWatch endOnSignal([](int) { QCoreApplication::exit(0); });
        IdleWatcher watcher(*source, *idleTime, program);
        status = QCoreApplication::exec();
    }
    instance.release();
    return status;
}

}  // namespace kiv::idle
