#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "ports/linux/AudienceSource.h"

namespace kiv::desktop {

// A desktop's own blank or lock, as its screen-saver service on the session bus says it: GNOME
// Shell's shield (org.gnome.ScreenSaver), or the freedesktop name that KDE Plasma and others
// serve. Taken while active: the user who unlocks should find their desktop, not a saver to end
// once more.
class ScreenSaverServiceSource final : public QObject, public AudienceSource {
    Q_OBJECT

  public:
    // One for each such service on the session bus; none without a session bus.
    static std::vector<std::unique_ptr<AudienceSource>> OpenAll();

  private slots:
    void activeChanged(bool active);

  private:
    ScreenSaverServiceSource(QDBusConnection bus, const QString& name, const QString& path);
};

}  // namespace kiv::desktop
