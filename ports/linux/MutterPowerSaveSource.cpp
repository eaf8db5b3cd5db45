/*
 * Follows mutter's PowerSaveMode property on the session bus and reports the monitors as dark or
 * seen. Open() needs the service registered. The constructor subscribes to property changes and
 * then asks for the current value without waiting. Both paths end in takeMode().
 */
#include "ports/linux/MutterPowerSaveSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "ports/linux/DBusAnswer.h"
#include "ports/linux/SessionBus.h"

namespace kiv::desktop {
namespace {

const QString kService = "org.gnome.Mutter.DisplayConfig";
const QString kPath = "/org/gnome/Mutter/DisplayConfig";
const QString kMode = "PowerSaveMode";

// PowerSaveMode: 0 on, 1 standby, 2 suspend, 3 off; -1 unknown.
bool MonitorsDark(int mode) {
    // Unknown (-1) and on (0) both count as seen.
    return mode >= 1 && mode <= 3;
}

}  // namespace

std::unique_ptr<MutterPowerSaveSource> MutterPowerSaveSource::Open() {
    QDBusConnection bus = SessionBus();
    // Without mutter registered, there is no source at all.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kService)) return nullptr;
    return std::unique_ptr<MutterPowerSaveSource>(new MutterPowerSaveSource(bus));
}

MutterPowerSaveSource::MutterPowerSaveSource(QDBusConnection bus) : bus_(bus) {
    bus_.connect(kService, kPath, kPropertiesInterface, "PropertiesChanged", this,
                 SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    askMode();
}

// Without waiting: the saver starts meanwhile.
void MutterPowerSaveSource::askMode() {
    AskWithoutWaiting(bus_, PropertyGet(kService, kPath, kService, kMode), this,
                      [this](const QVariant& mode) { takeMode(mode); });
}

void MutterPowerSaveSource::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                              const QStringList&) {
    // Only a change that includes PowerSaveMode is taken.
    if (interface == kService && changed.contains(kMode)) takeMode(changed.value(kMode));
}

void MutterPowerSaveSource::takeMode(const QVariant& mode) {
    bool isNumber = false;
    const int value = mode.toInt(&isNumber);
    // A value that is not a number changes nothing; mode 3 reports Dark, mode 0 reports Seen.
    if (isNumber) report(MonitorsDark(value) ? Sight::Dark : Sight::Seen);
}

}  // namespace kiv::desktop
