#include "platform/qt/WindowGoneWatch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

namespace kiv {

WindowGoneWatch::WindowGoneWatch(std::function<void()> onGone) : onGone_(std::move(onGone)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGoneWatch::~WindowGoneWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (windows_.contains(destroyed->window)) onGone_();
    return false;
}

}  // namespace kiv
