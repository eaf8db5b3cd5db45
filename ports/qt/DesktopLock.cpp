/*
 * Learns over D-Bus whether the desktop has blanked or locked the session, or made it inactive,
 * from two screen-saver services on the session bus and logind's session object on the system bus.
 * The constructor finds logind's session path once. watch() subscribes to the change signals and
 * then asks for the current state without blocking, so a lock already in place also runs onLocked.
 * whyNoSaverNow() instead blocks on each service in turn, each call waiting at most
 * kDBusAnswerTimeoutMs, and gives the first reason it finds.
 */
#include "ports/qt/DesktopLock.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>

#include "ports/qt/DBusAnswer.h"
#include "ports/qt/SessionBus.h"

namespace kiv::qt {

namespace {

// Each is served under its own name, as an interface of that name.
struct ScreenSaverService {
    // Used both as the bus name and as the interface name.
    QString name;
    QString path;
};

// GNOME Shell's shield, then the freedesktop name that KDE Plasma and others serve.
const ScreenSaverService kScreenSavers[] = {
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
};

const QString kLogind = "org.freedesktop.login1";
const QString kLogindSession = "org.freedesktop.login1.Session";
const QString kProperties = "org.freedesktop.DBus.Properties";

// The system bus where one runs; Qt would complain of a missing one on standard error.
QDBusConnection SystemBus() {
    const bool named = !qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS");
    // An address set in the environment is used as given; without one, the usual socket must
    // exist, or an unconnected connection is returned, which Answers reads as no service.
    if (!named && !QFileInfo::exists("/run/dbus/system_bus_socket"))
        return QDBusConnection(QString());
    return QDBusConnection::systemBus();
}

bool Answers(const QDBusConnection& bus, const QString& service) {
    // Registration is checked first, so no call goes to a service that is absent.
    return bus.isConnected() && bus.interface()->isServiceRegistered(service);
}

// logind's object for the session we run in: the one the environment names, else the one our
// process belongs to.
QString LogindSessionPath(const QDBusConnection& system) {
    if (!Answers(system, kLogind)) return {};
    const QString manager = "/org/freedesktop/login1";
    // With XDG_SESSION_ID set the session is looked up by that ID; otherwise logind is asked by
    // our process ID.
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    QDBusMessage ask =
        QDBusMessage::createMethodCall(kLogind, manager, "org.freedesktop.login1.Manager",
                                       id.isEmpty() ? "GetSessionByPID" : "GetSession");
    if (id.isEmpty())
        ask << static_cast<uint>(getpid());
    else
        ask << id;
    const QDBusReply<QDBusObjectPath> reply = system.call(ask, QDBus::Block, kDBusAnswerTimeoutMs);
    // A failed or timed-out reply gives an empty path, which leaves logind out of both watch() and
    // whyNoSaverNow().
    return reply.isValid() ? reply.value().path() : QString();
}

bool ScreenSaverActive(const QDBusConnection& session, const ScreenSaverService& saver) {
    if (!Answers(session, saver.name)) return false;
    const QDBusReply<bool> reply = session.call(
        QDBusMessage::createMethodCall(saver.name, saver.path, saver.name, "GetActive"),
        QDBus::Block, kDBusAnswerTimeoutMs);
    // An error or a missing answer counts as not active.
    return reply.isValid() && reply.value();
}

QDBusMessage PropertyGet(const QString& service, const QString& path, const QString& interface,
                         const QString& name) {
    // Properties.Get(interface, name); its answer comes wrapped in a variant.
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, kProperties, "Get");
    get << interface << name;
    return get;
}

}  // namespace

// sessionPath_ is found on system_, which is declared before it and so is already connected.
DesktopLock::DesktopLock()
    : session_(SessionBus()), system_(SystemBus()), sessionPath_(LogindSessionPath(system_)) {}

void DesktopLock::watch(std::function<void()> onLocked) {
    onLocked_ = std::move(onLocked);
    // Subscribes to ActiveChanged of both services, whichever of them runs.
    if (session_.isConnected())
        for (const ScreenSaverService& saver : kScreenSavers)
            session_.connect(saver.name, saver.path, saver.name, "ActiveChanged", this,
                             SLOT(activeChanged(bool)));
    if (!sessionPath_.isEmpty())
        system_.connect(kLogind, sessionPath_, kProperties, "PropertiesChanged", this,
                        SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    // The state is asked only after subscribing, so a change made while the answer is on its way
    // is still heard.
    askScreenSaversAsync();
    askLockedHintAsync();
}

void DesktopLock::askScreenSaversAsync() {
    for (const ScreenSaverService& saver : kScreenSavers) {
        if (!Answers(session_, saver.name)) continue;
        AskWithoutWaiting(
            session_,
            QDBusMessage::createMethodCall(saver.name, saver.path, saver.name, "GetActive"), this,
            [this](const QVariant& active) { activeChanged(active.toBool()); });
    }
}

void DesktopLock::askLockedHintAsync() {
    if (sessionPath_.isEmpty()) return;
    // Only a true LockedHint runs onLocked; false is ignored.
    AskWithoutWaiting(system_, PropertyGet(kLogind, sessionPath_, kLogindSession, "LockedHint"),
                      this, [this](const QVariant& locked) {
                          if (locked.toBool()) lockedNow();
                      });
}

void DesktopLock::activeChanged(bool active) {
    // Only blanking counts: ActiveChanged(false), the unblank, runs nothing.
    if (active) lockedNow();
}

void DesktopLock::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList&) {
    // A change that does not include LockedHint reads as false; the invalidated list is not looked
    // at.
    if (interface == kLogindSession && changed.value("LockedHint").toBool()) lockedNow();
}

void DesktopLock::lockedNow() {
    // Runs on every report, so a lock seen by several services may run onLocked more than once.
    if (onLocked_) onLocked_();
}

std::string DesktopLock::whyNoSaverNow() {
    // Checked in order: the screen-saver services, then LockedHint, then Active; the first reason
    // found is returned.
    for (const ScreenSaverService& saver : kScreenSavers)
        if (ScreenSaverActive(session_, saver))
            return saver.name.toStdString() + " says the screen is blanked or locked";
    if (sessionPath_.isEmpty()) return {};
    if (Unwrapped(sessionProperty("LockedHint")).toBool())
        return "logind says the session is locked";
    const QVariant active = Unwrapped(sessionProperty("Active"));
    // Only an explicit false counts; an Active property that cannot be read is not taken to mean
    // inactive.
    if (active.isValid() && !active.toBool())
        return "logind says the session is not the active one";
    return {};
}

QVariant DesktopLock::sessionProperty(const QString& name) {
    const QDBusMessage reply =
        system_.call(PropertyGet(kLogind, sessionPath_, kLogindSession, name), QDBus::Block,
                     kDBusAnswerTimeoutMs);
    // An error reply, or one without an argument, gives an invalid QVariant.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first();
}

}  // namespace kiv::qt
