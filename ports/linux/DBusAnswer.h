#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace kiv::desktop {

// A service that does not answer within this is taken to say nothing.
inline constexpr int kDBusAnswerTimeoutMs = 1000;

// Sends `question` without waiting; `answered` runs, on `context`'s thread while it lives, with
// the first value of a reply, a variant unwrapped. Nothing runs for an error or no answer.
void AskWithoutWaiting(QDBusConnection bus, const QDBusMessage& question, QObject* context,
                       std::function<void(const QVariant&)> answered);

inline const QString kPropertiesInterface = "org.freedesktop.DBus.Properties";

// A property's Get, for AskWithoutWaiting.
QDBusMessage PropertyGet(const QString& service, const QString& path, const QString& interface,
                         const QString& name);

// The value inside a D-Bus variant, as a property's Get answers; any other value as it is.
QVariant Unwrapped(const QVariant& value);

}  // namespace kiv::desktop
