#include "programs/kiv/idle/DesktopBlankTime.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace kiv::idle {
namespace {

using std::chrono::seconds;

// gsettings starts in a moment; one that does not answer within this is not waited for.
constexpr int kGsettingsTimeoutMs = 2000;

bool CurrentDesktopIs(const QString& name) {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':').contains(name);
}

// Settings → Power → Screen Blank: org.gnome.desktop.session idle-delay, in seconds, 0 never.
std::optional<DesktopBlank> GnomeBlank() {
    QProcess gsettings;
    gsettings.start("gsettings", {"get", "org.gnome.desktop.session", "idle-delay"});
    if (!gsettings.waitForFinished(kGsettingsTimeoutMs) || gsettings.exitCode() != 0)
        return std::nullopt;
    // "uint32 300"
    const QString answer = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    bool isNumber = false;
    const long long delay = answer.section(' ', -1).toLongLong(&isNumber);
    if (!isNumber || delay <= 0) return std::nullopt;
    return DesktopBlank{"GNOME blanks the screen", seconds(delay),
                        "Settings > Power > Screen Blank"};
}

// System Settings → Screen Locking: kscreenlockerrc's Autolock (on unless said otherwise) after
// Timeout minutes (5 unless said otherwise).
std::optional<DesktopBlank> PlasmaLock() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings settings(QDir(config).filePath("kscreenlockerrc"), QSettings::IniFormat);
    settings.beginGroup("Daemon");
    if (!settings.value("Autolock", true).toBool()) return std::nullopt;
    const int minutes = settings.value("Timeout", 5).toInt();
    if (minutes <= 0) return std::nullopt;
    return DesktopBlank{"KDE Plasma locks the screen", std::chrono::minutes(minutes),
                        "System Settings > Screen Locking > Lock screen automatically"};
}

}  // namespace

std::optional<DesktopBlank> DesktopBlankTime() {
    if (CurrentDesktopIs("GNOME")) return GnomeBlank();
    if (CurrentDesktopIs("KDE")) return PlasmaLock();
    return std::nullopt;
}

}  // namespace kiv::idle
