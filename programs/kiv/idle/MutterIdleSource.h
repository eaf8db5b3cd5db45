#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <chrono>
#include <memory>
#include <string>

#include "ports/qt/DisplayChoice.h"
#include "programs/kiv/idle/IdleSource.h"

namespace kiv::idle {

// GNOME's idle time, from mutter's org.gnome.Mutter.IdleMonitor on the session bus (GNOME on
// Wayland and on X11). An idle watch fires once for each stretch of idleness, and lives only as
// long as the connection that added it, so the connection stays open. The monitor does not ask
// what inhibits idleness; GNOME's session manager answers that.
class MutterIdleSource final : public QObject, public IdleSource {
    Q_OBJECT

  public:
    // Null, with the reason in `problem`, where no session bus answers or mutter is not on it.
    // A bus that is not named is not started for us.
    static std::unique_ptr<IdleSource> Open(const qt::DisplayChoice& display, std::string& problem);

    void watch(std::chrono::milliseconds idleTime) override;
    bool idleInhibited() override;

  private slots:
    void watchFired(uint id);

  private:
    explicit MutterIdleSource(QDBusConnection bus);

    QDBusConnection bus_;
    QDBusServiceWatcher monitorGone_;
    uint watch_ = 0;
};

}  // namespace kiv::idle
