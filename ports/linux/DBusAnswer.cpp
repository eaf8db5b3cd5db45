#include "ports/linux/DBusAnswer.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace kiv::desktop {

void AskWithoutWaiting(QDBusConnection bus, const QDBusMessage& question, QObject* context,
                       std::function<void(const QVariant&)> answered) {
    auto* call =
        new QDBusPendingCallWatcher(bus.asyncCall(question, kDBusAnswerTimeoutMs), context);
    QObject::connect(
        call, &QDBusPendingCallWatcher::finished, context,
        [answered](QDBusPendingCallWatcher* finished) {
            const QDBusMessage reply = finished->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                answered(Unwrapped(reply.arguments().first()));
            finished->deleteLater();
        });
}

QVariant Unwrapped(const QVariant& value) {
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

}  // namespace kiv::desktop
