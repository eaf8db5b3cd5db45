/*
 * Follows Mutter's PowerSaveMode over the session D-Bus and sets the darkness from it. Open builds
 * one only when the service is registered. The constructor subscribes to PropertiesChanged before
 * asking for the current value, so a change made while that answer is pending still arrives. The
 * answer and each change both go through takeMode.
 */
#include "ports/qt/MutterPowerSaveDarkness.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "ports/qt/DBusAnswer.h"
#include "ports/qt/SessionBus.h"

namespace kiv::qt {
namespace {

const QString kService = "org.gnome.Mutter.DisplayConfig";
const QString kPath = "/org/gnome/Mutter/DisplayConfig";
const QString kProperties = "org.freedesktop.DBus.Properties";
const QString kMode = "PowerSaveMode";

// PowerSaveMode: 0 on, 1 standby, 2 suspend, 3 off; -1 unknown.
bool MonitorsDark(int mode) {
    // Standby, suspend and off are dark; on (0) and unknown (-1) are not.
    return mode >= 1 && mode <= 3;
}

}  // namespace

std::unique_ptr<MutterPowerSaveDarkness> MutterPowerSaveDarkness::Open() {
    QDBusConnection bus = SessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kService)) return nullptr;
    return std::unique_ptr<MutterPowerSaveDarkness>(new MutterPowerSaveDarkness(bus));
}

MutterPowerSaveDarkness::MutterPowerSaveDarkness(QDBusConnection bus) : bus_(bus) {
    bus_.connect(kService, kPath, kProperties, "PropertiesChanged", this,
                 SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    askMode();
}

// Without waiting: the saver starts meanwhile.
void MutterPowerSaveDarkness::askMode() {
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, kProperties, "Get");
    get << kService << kMode;
    AskWithoutWaiting(bus_, get, this, [this](const QVariant& mode) { takeMode(mode); });
}

void MutterPowerSaveDarkness::propertiesChanged(const QString& interface,
                                                const QVariantMap& changed, const QStringList&) {
    // Signals for other interfaces, and changes that leave PowerSaveMode out, are ignored.
    if (interface == kService && changed.contains(kMode)) takeMode(changed.value(kMode));
}

void MutterPowerSaveDarkness::takeMode(const QVariant& mode) {
    bool isNumber = false;
    const int value = mode.toInt(&isNumber);
    // A value that is not a number leaves the darkness as it was.
    if (isNumber) setDark(MonitorsDark(value));
}

}  // namespace kiv::qt
