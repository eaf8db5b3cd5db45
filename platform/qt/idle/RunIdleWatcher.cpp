#include "platform/qt/idle/RunIdleWatcher.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/qt/DisplayChoice.h"
#include "platform/qt/SignalWatch.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/idle/IdleTime.h"
#include "platform/qt/idle/IdleWatcher.h"
#include "platform/qt/idle/MutterIdleSource.h"
#include "platform/qt/idle/WaylandIdleSource.h"
#include "platform/qt/idle/X11IdleSource.h"

namespace kiv::qt {
namespace {

constexpr int kBadUsage = 2;
constexpr int kNoSource = 1;

// GNOME's monitor first, since mutter offers no Wayland idle protocol and its X server's idle
// time sees no Wayland input; then the compositor's; X only where no compositor answered, as
// Xwayland's idle time would not see Wayland input either.
std::unique_ptr<IdleSource> OpenIdleSource(std::string& problems) {
    std::string problem;
    if (auto gnome = MutterIdleSource::Open(problem)) return gnome;
    problems = problem;
    bool compositorAnswered = false;
    if (auto wayland = WaylandIdleSource::Open(problem, compositorAnswered)) return wayland;
    problems += ", " + problem;
    if (compositorAnswered) return nullptr;
    if (auto x11 = X11IdleSource::Open(problem)) return x11;
    problems += ", " + problem;
    return nullptr;
}

// One watcher per display, whichever kind the session's is.
std::string WatcherScope() {
    const std::string display = ChooseDisplay().scope;
    return "idle-" + (display.empty() ? std::string("no-display") : display);
}

}  // namespace

int RunIdleWatcher(int argc, char** argv) {
    const auto idleTime = argc == 3 ? ParseIdleTime(argv[2]) : std::nullopt;
    if (!idleTime) {
        std::fprintf(stderr, "usage: kiv --idle SECONDS (a whole number from 1 to %lld)\n",
                     static_cast<long long>(kLongestIdleTime.count()));
        return kBadUsage;
    }
    SingleInstance instance(WatcherScope());
    if (instance.anotherRuns()) {
        std::fputs("kiv: an idle watcher runs for this display already\n", stderr);
        return 0;
    }
    QCoreApplication app(argc, argv);
    std::string problems;
    const std::unique_ptr<IdleSource> source = OpenIdleSource(problems);
    if (!source) {
        std::fprintf(stderr, "kiv: no idle time to watch: %s\n", problems.c_str());
        instance.release();
        return kNoSource;
    }
    // Later, since a source may be lost before the event loop runs.
    source->onLost = [](const char* what) {
        std::fprintf(stderr, "kiv: %s; the idle watcher ends\n", what);
        QTimer::singleShot(0, [] { QCoreApplication::exit(kNoSource); });
    };
    int status = 0;
    {
        SignalWatch endOnSignal([](int) { QCoreApplication::exit(0); });
        IdleWatcher watcher(*source, *idleTime);
        status = QCoreApplication::exec();
    }
    instance.release();
    return status;
}

}  // namespace kiv::qt
