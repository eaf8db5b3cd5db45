/*
 * Calls the callback given at construction whenever X reports that a window in the watched set was
 * destroyed. It reads every native event Qt receives, from construction until destruction.
 */
#include "platform/qt/WindowGoneWatch.h"

#include <QCoreApplication>

#include "platform/qt/XcbEvent.h"

namespace kiv {

WindowGoneWatch::WindowGoneWatch(std::function<void()> onGone) : onGone_(std::move(onGone)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGoneWatch::~WindowGoneWatch() {
    // The application may already be gone when the watch is destroyed, and then there is no filter
    // to remove.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const auto* destroyed =
        XcbEventOf<xcb_destroy_notify_event_t>(eventType, message, XCB_DESTROY_NOTIFY);
    if (destroyed && windows_.contains(destroyed->window)) onGone_();
    // Returns false, so Qt still handles every event itself, the destroy notices included.
    return false;
}

}  // namespace kiv
