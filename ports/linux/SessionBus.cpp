/*
 * Finds a session bus without ever starting one: the address in the environment, else systemd's
 * socket under XDG_RUNTIME_DIR.
 */
#include "ports/linux/SessionBus.h"

#include <QFileInfo>
#include <QString>
#include <cstdlib>

namespace kiv::desktop {
namespace {

// An address no bus answers at.
constexpr char kDisabledAddress[] = "disabled:";

}  // namespace

QDBusConnection SessionBus() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // The placeholder address counts as unset, so the runtime socket is still tried.
    if (!address.isEmpty() && address != kDisabledAddress) return QDBusConnection::sessionBus();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + "/bus";
    if (runtime.isEmpty() || !QFileInfo(socket).exists()) return QDBusConnection(QString());
    // A private connection named "kiv-session" to the socket found.
    return QDBusConnection::connectToBus("unix:path=" + socket, "kiv-session");
}

void KeepSessionBusFromAutolaunching() {
    // An overwrite flag of 0: an address already set is left as it is.
    setenv("DBUS_SESSION_BUS_ADDRESS", kDisabledAddress, 0);
}

}  // namespace kiv::desktop
