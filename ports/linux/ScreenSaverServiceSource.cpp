#include "ports/linux/ScreenSaverServiceSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "ports/linux/DBusAnswer.h"
#include "ports/linux/SessionBus.h"

namespace kiv::desktop {
namespace {

// Each is served under its own name, as an interface of that name.
struct Service {
    QString name;
    QString path;
};

const Service kServices[] = {
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
};

}  // namespace

std::vector<std::unique_ptr<AudienceSource>> ScreenSaverServiceSource::OpenAll() {
    std::vector<std::unique_ptr<AudienceSource>> sources;
    QDBusConnection bus = SessionBus();
    if (!bus.isConnected()) return sources;
    for (const Service& service : kServices)
        if (bus.interface()->isServiceRegistered(service.name))
            sources.push_back(std::unique_ptr<AudienceSource>(
                new ScreenSaverServiceSource(bus, service.name, service.path)));
    return sources;
}

// Its word from now on, and what it says now without waiting: the saver starts meanwhile.
ScreenSaverServiceSource::ScreenSaverServiceSource(QDBusConnection bus, const QString& name,
                                                   const QString& path) {
    bus.connect(name, path, name, "ActiveChanged", this, SLOT(activeChanged(bool)));
    AskWithoutWaiting(bus, QDBusMessage::createMethodCall(name, path, name, "GetActive"), this,
                      [this](const QVariant& active) { activeChanged(active.toBool()); });
}

void ScreenSaverServiceSource::activeChanged(bool active) {
    report(active ? Sight::Taken : Sight::Seen);
}

}  // namespace kiv::desktop
