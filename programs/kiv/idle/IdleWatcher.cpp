#include "programs/kiv/idle/IdleWatcher.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "programs/kiv/idle/DesktopBlankTime.h"

namespace kiv::idle {
namespace {

// The saver ends its own way on SIGTERM; one that has not within this is killed.
constexpr int kSaverEndMs = 10000;

// A source reports idleness this late at most after the idle time has run out.
constexpr std::chrono::seconds kReportLateness{1};

// A desktop that blanks or locks first hides every saver we would start: say so, once.
void WarnIfDesktopBlanksFirst(std::chrono::milliseconds idleTime) {
    const auto blank = DesktopBlankTime();
    if (!blank || blank->after > idleTime) return;
    std::fprintf(
        stderr,
        "kiv: %s after %lld s, before kiv's %lld s, so kiv will not be seen; make it "
        "later in %s\n",
        blank->what.c_str(), static_cast<long long>(blank->after.count()),
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(idleTime).count()),
        blank->setting.c_str());
}

}  // namespace

IdleWatcher::IdleWatcher(IdleSource& source, std::chrono::milliseconds idleTime,
                         const std::string& program)
    : source_(source), idleTime_(idleTime) {
    audience_.add(desktop::DesktopDarkSources());
    audience_.add(desktop::DesktopLockSources());
    saver_.setProgram(QString::fromStdString(program));
    saver_.setArguments({"/s"});
    saver_.setProcessChannelMode(QProcess::ForwardedChannels);
    saver_.setInputChannelMode(QProcess::ForwardedInputChannel);
    // A watcher that is killed takes its saver with it (PR_SET_PDEATHSIG), also one killed
    // before the saver's request took hold.
    const pid_t watcher = getpid();
    saver_.setChildProcessModifier([watcher] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != watcher) _exit(0);
    });
    QObject::connect(&saver_, &QProcess::finished, [this](int status, QProcess::ExitStatus how) {
        source_.saverEnded(how == QProcess::NormalExit && status != 0);
    });
    QObject::connect(&saver_, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            std::fprintf(stderr, "kiv: cannot start the saver %s: %s\n",
                         qPrintable(saver_.program()), qPrintable(saver_.errorString()));
    });
    source_.onIdle = [this] { startSaver(); };
    source_.watch(idleTime);
    WarnIfDesktopBlanksFirst(idleTime);
}

IdleWatcher::~IdleWatcher() {
    source_.onIdle = nullptr;
    if (saver_.state() == QProcess::NotRunning) return;
    saver_.terminate();
    if (!saver_.waitForFinished(kSaverEndMs)) saver_.kill();
    saver_.waitForFinished();
}

void IdleWatcher::startSaver() {
    if (saver_.state() != QProcess::NotRunning || source_.idleInhibited()) return;
    // The user has been away a whole idle time: a lock asked for in that time holds still.
    if (audience_.sight() != desktop::Sight::Seen ||
        audience_.takenWithin(idleTime_ + kReportLateness))
        return;
    saver_.start();
}

}  // namespace kiv::idle
