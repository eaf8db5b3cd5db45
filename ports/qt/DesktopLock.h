#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <string>

namespace kiv::qt {

// What the desktop says of the session, from whichever of these services it runs: its own blank
// or lock (GNOME Shell's shield, org.gnome.ScreenSaver; KDE's and other desktops'
// org.freedesktop.ScreenSaver; logind's LockedHint), and whether the session is the active one
// (logind). A saver under the lock is seen by nobody, and the user who unlocks should find their
// desktop, not a saver to end once more.
class DesktopLock final : public QObject {
    Q_OBJECT

  public:
    DesktopLock();

    // From now on, `onLocked` runs when the desktop blanks or locks, or at once if it already
    // has. Nothing is waited for.
    void watch(std::function<void()> onLocked);

    // Asked now, each service given a moment to answer: why no saver should start, or nothing.
    std::string whyNoSaverNow();

  private slots:
    void activeChanged(bool active);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

  private:
    void askScreenSaversAsync();
    void askLockedHintAsync();
    QVariant sessionProperty(const QString& name);
    void lockedNow();

    QDBusConnection session_;
    QDBusConnection system_;
    QString sessionPath_;  // logind's object for our session; empty without one
    std::function<void()> onLocked_;
};

}  // namespace kiv::qt
