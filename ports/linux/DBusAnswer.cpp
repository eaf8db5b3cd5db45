/*
 * Sends a D-Bus question without blocking and hands the answer's first value, unwrapped from a
 * D-Bus variant, to a callback. It also builds a property Get message for such a question.
 */
#include "ports/linux/DBusAnswer.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace kiv::desktop {

void AskWithoutWaiting(QDBusConnection bus, const QDBusMessage& question, QObject* context,
                       std::function<void(const QVariant&)> answered) {
    // Parented to `context`, so a pending call is deleted along with it and its answer is then
    // dropped.
    auto* call =
        new QDBusPendingCallWatcher(bus.asyncCall(question, kDBusAnswerTimeoutMs), context);
    QObject::connect(
        call, &QDBusPendingCallWatcher::finished, context,
        [answered](QDBusPendingCallWatcher* finished) {
            const QDBusMessage reply = finished->reply();
            // Error replies and replies with no arguments are ignored; the callback never sees
            // them.
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                answered(Unwrapped(reply.arguments().first()));
            // Deleted later, not here: it is still emitting finished.
            finished->deleteLater();
        });
}

QDBusMessage PropertyGet(const QString& service, const QString& path, const QString& interface,
                         const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, kPropertiesInterface, "Get");
    get << interface << name;
    return get;
}

QVariant Unwrapped(const QVariant& value) {
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

}  // namespace kiv::desktop
