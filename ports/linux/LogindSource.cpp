/*
 * Finds the logind session this process runs in and turns its lock state and activity into an
 * audience report. Open() checks for the system bus and logind, then resolves the session with
 * blocking calls. The constructor subscribes to the session's property changes and Lock signal,
 * then asks for the current values without waiting. Every answer or change passes through take(),
 * which reports from both remembered flags together.
 */
#include "ports/linux/LogindSource.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QFileInfo>

#include "ports/linux/DBusAnswer.h"

namespace kiv::desktop {
namespace {

const QString kLogind = "org.freedesktop.login1";
const QString kManagerPath = "/org/freedesktop/login1";
const QString kManager = "org.freedesktop.login1.Manager";
const QString kSession = "org.freedesktop.login1.Session";

// The system bus where one runs; Qt would complain of a missing one on standard error.
QDBusConnection SystemBus() {
    const bool named = !qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS");
    // With neither an address in the environment nor the standard socket, an unnamed, unconnected
    // connection is returned instead of the system bus.
    if (!named && !QFileInfo::exists("/run/dbus/system_bus_socket"))
        return QDBusConnection(QString());
    return QDBusConnection::systemBus();
}

QString AskForSession(const QDBusConnection& bus, const QString& method, const QVariant& key) {
    QDBusMessage ask = QDBusMessage::createMethodCall(kLogind, kManagerPath, kManager, method);
    ask << key;
    // Blocks for at most kDBusAnswerTimeoutMs. A failed or late reply gives an empty path.
    const QDBusReply<QDBusObjectPath> reply = bus.call(ask, QDBus::Block, kDBusAnswerTimeoutMs);
    return reply.isValid() ? reply.value().path() : QString();
}

// The session the environment names, else the one our process belongs to, else the user's
// display session: a program that the user's service manager starts belongs to none.
QString OurSession(const QDBusConnection& bus) {
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    // XDG_SESSION_ID when it is set; otherwise the session of this process's id.
    QString path = id.isEmpty() ? AskForSession(bus, "GetSessionByPID", uint(getpid()))
                                : AskForSession(bus, "GetSession", id);
    // "auto" is tried only when the first lookup found nothing.
    if (path.isEmpty()) path = AskForSession(bus, "GetSession", QString("auto"));
    return path;
}

}  // namespace

std::unique_ptr<LogindSource> LogindSource::Open() {
    QDBusConnection bus = SystemBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kLogind)) return nullptr;
    const QString session = OurSession(bus);
    if (session.isEmpty()) return nullptr;
    return std::unique_ptr<LogindSource>(new LogindSource(bus, session));
}

LogindSource::LogindSource(QDBusConnection bus, const QString& session)
    : bus_(bus), session_(session) {
    // Subscribed before the initial questions, so a change made while they are pending still
    // arrives.
    bus_.connect(kLogind, session_, kPropertiesInterface, "PropertiesChanged", this,
                 SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    bus_.connect(kLogind, session_, kSession, "Lock", this, SLOT(lockAsked()));
    askProperty("LockedHint");
    askProperty("Active");
}

// Without waiting: the saver starts meanwhile.
void LogindSource::askProperty(const QString& name) {
    AskWithoutWaiting(bus_, PropertyGet(kLogind, session_, kSession, name), this,
                      [this, name](const QVariant& value) { take(name, value); });
}

void LogindSource::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                     const QStringList&) {
    if (interface != kSession) return;
    // Other changed properties of the session are ignored.
    for (const QString& name : {QString("LockedHint"), QString("Active")})
        if (changed.contains(name)) take(name, Unwrapped(changed.value(name)));
}

void LogindSource::take(const QString& name, const QVariant& value) {
    if (name == "LockedHint") locked_ = value.toBool();
    if (name == "Active") active_ = value.toBool();
    // Both flags are combined on each call, so an answer about one property keeps the last value
    // of the other. For example, Active turning false while unlocked reports Taken.
    report(locked_ || !active_ ? Sight::Taken : Sight::Seen);
}

void LogindSource::lockAsked() {
    // A Lock request holds no state: the report goes to Taken and straight back.
    reportTakenOnce();
}

}  // namespace kiv::desktop
