/*
 * Reports GNOME's idle time through mutter's idle monitor on the session bus. Open checks for the
 * bus and the monitor before building a source; watch then subscribes to the monitor's WatchFired
 * signal and adds one idle watch, keeping its id so that only that watch's firings reach onIdle. A
 * service watcher turns the monitor leaving the bus into onLost, and idleInhibited asks GNOME's
 * session manager afresh on each call.
 */
#include "programs/kiv/idle/MutterIdleSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include "ports/linux/SessionBus.h"

namespace kiv::idle {
namespace {

const QString kMonitorService = "org.gnome.Mutter.IdleMonitor";
const QString kMonitorPath = "/org/gnome/Mutter/IdleMonitor/Core";
const QString kMonitorInterface = "org.gnome.Mutter.IdleMonitor";
const QString kSessionService = "org.gnome.SessionManager";

// What IsInhibited asks about: GNOME's flag for "the session may not be marked idle".
constexpr uint kInhibitIdle = 8;
// A session manager that does not answer within this is taken to inhibit nothing.
constexpr int kAnswerTimeoutMs = 2000;

}  // namespace

// Whichever display the session's is: mutter watches its input on all.
std::unique_ptr<IdleSource> MutterIdleSource::Open(const qt::DisplayChoice&, std::string& problem) {
    QDBusConnection bus = desktop::SessionBus();
    if (!bus.isConnected()) {
        problem = "no D-Bus session bus";
        return nullptr;
    }
    // Checked up front so that outside GNOME the caller can go on to the display's own idle time
    // instead of failing later in watch.
    if (!bus.interface()->isServiceRegistered(kMonitorService)) {
        problem = "no " + kMonitorService.toStdString() + " on the session bus";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it and new is used here.
    return std::unique_ptr<IdleSource>(new MutterIdleSource(bus));
}

MutterIdleSource::MutterIdleSource(QDBusConnection bus)
    : bus_(bus), monitorGone_(kMonitorService, bus, QDBusServiceWatcher::WatchForUnregistration) {
    // A monitor that leaves takes the idle watch added on it along, so the source reports itself
    // lost rather than waiting for a signal that will not come.
    connect(&monitorGone_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (onLost) onLost("GNOME's idle monitor went away");
    });
}

void MutterIdleSource::watch(std::chrono::milliseconds idleTime) {
    // Subscribed before AddIdleWatch, so a firing that follows the new watch at once is not
    // missed.
    if (!bus_.connect(kMonitorService, kMonitorPath, kMonitorInterface, "WatchFired", this,
                      SLOT(watchFired(uint)))) {
        if (onLost) onLost("GNOME's idle monitor cannot be listened to");
        return;
    }
    QDBusMessage add = QDBusMessage::createMethodCall(kMonitorService, kMonitorPath,
                                                      kMonitorInterface, "AddIdleWatch");
    // The interval goes as an unsigned 64-bit count of milliseconds: --idle 300 arrives as 300000.
    add << static_cast<qulonglong>(idleTime.count());
    const QDBusReply<uint> reply = bus_.call(add);
    if (!reply.isValid()) {
        if (onLost) onLost("GNOME's idle monitor refused an idle watch");
        return;
    }
    watch_ = reply.value();
}

void MutterIdleSource::watchFired(uint id) {
    // WatchFired also carries other clients' watches on the same path; the id keeps only ours.
    if (id == watch_ && onIdle) onIdle();
}

bool MutterIdleSource::idleInhibited() {
    // Without a session manager nothing is asked, and idleness counts as not inhibited.
    if (!bus_.interface()->isServiceRegistered(kSessionService)) return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(kSessionService, "/org/gnome/SessionManager",
                                                      kSessionService, "IsInhibited");
    ask << kInhibitIdle;
    // Blocks the event loop for at most kAnswerTimeoutMs; an error or a timeout reads as not
    // inhibited, so the saver still starts.
    const QDBusReply<bool> reply = bus_.call(ask, QDBus::Block, kAnswerTimeoutMs);
    return reply.isValid() && reply.value();
}

}  // namespace kiv::idle
