#include "platform/qt/SessionBus.h"

#include <QFileInfo>
#include <QString>

namespace kiv::qt {
namespace {

// What UseDisplay() puts where no address was set, to keep Qt from autolaunching a bus.
const QString kDisabledAddress = "disabled:";

}  // namespace

QDBusConnection SessionBus() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty() && address != kDisabledAddress) return QDBusConnection::sessionBus();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + "/bus";
    if (runtime.isEmpty() || !QFileInfo(socket).exists()) return QDBusConnection(QString());
    return QDBusConnection::connectToBus("unix:path=" + socket, "kiv-session");
}

}  // namespace kiv::qt
