#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "ports/linux/AudienceSource.h"

namespace kiv::desktop {

// GNOME's power saving (mutter's org.gnome.Mutter.DisplayConfig on the session bus, on X11 and
// on Wayland): dark while its PowerSaveMode says the monitors are in standby, suspended or off.
class MutterPowerSaveSource final : public QObject, public AudienceSource {
    Q_OBJECT

  public:
    // Null where no session bus answers or mutter is not on it.
    static std::unique_ptr<MutterPowerSaveSource> Open();

  private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

  private:
    explicit MutterPowerSaveSource(QDBusConnection bus);
    void askMode();
    void takeMode(const QVariant& mode);

    QDBusConnection bus_;
};

}  // namespace kiv::desktop
