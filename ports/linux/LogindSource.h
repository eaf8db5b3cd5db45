#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "ports/linux/AudienceSource.h"

namespace kiv::desktop {

// logind's word on our session: taken while it is locked (LockedHint) or not the active one (a
// switch of user or of terminal), and at each request to lock it (its Lock signal, which
// lockers such as swayidle's and xss-lock's follow).
class LogindSource final : public QObject, public AudienceSource {
    Q_OBJECT

  public:
    // Null where no system bus, no logind or no session of ours is found.
    static std::unique_ptr<LogindSource> Open();

  private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);
    void lockAsked();

  private:
    LogindSource(QDBusConnection bus, const QString& session);
    void askProperty(const QString& name);
    void take(const QString& name, const QVariant& value);

    QDBusConnection bus_;
    QString session_;
    bool locked_ = false;
    bool active_ = true;
};

}  // namespace kiv::desktop
