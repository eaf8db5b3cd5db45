/*
 * Follows X windows through Qt's native event filter. X11Host measures a foreign window once on
 * opening, adds structure events to its own event mask on it, and afterwards updates its size from
 * ConfigureNotify, calling onResized only when the size really changes. WindowGoneWatch calls its
 * callback when any window in its set is destroyed. Both use Qt's own XCB connection.
 */
#include "ports/qt/X11Windows.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

#include "ports/qt/QtX11Connection.h"

namespace kiv::qt {
namespace {

// The X event behind one of Qt's native events, if it is an X event of the given type (the
// top bit of the type only says that another client sent it).
template <typename Event>
const Event* XcbEventOf(const QByteArray& eventType, void* message, std::uint8_t type) {
    if (eventType != "xcb_generic_event_t") return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // A ConfigureNotify sent by another client arrives as 22 with the top bit set, 150, and still
    // matches 22.
    return (event->response_type & 0x7F) == type ? static_cast<const Event*>(message) : nullptr;
}

}  // namespace

std::unique_ptr<X11Host> X11Host::Open(X11WindowId id) {
    xcb_connection_t* connection = QtX11Connection();
    if (!connection) return nullptr;
    // A window that does not exist gives no reply, so Open returns nothing.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry) return nullptr;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);

    // Our own event mask on the host: its changes of size and its end come to us too.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return std::unique_ptr<X11Host>(new X11Host(id, size));
}

X11Host::X11Host(X11WindowId id, QSize size)
    : id_(id), size_(size), window_(QWindow::fromWinId(id)) {
    qGuiApp->installNativeEventFilter(this);
}

X11Host::~X11Host() {
    qGuiApp->removeNativeEventFilter(this);
}

void X11Host::leavePointerToHost(std::uintptr_t ourWindow) {
    xcb_connection_t* connection = QtX11Connection();
    const std::uint32_t inherit = XCB_CURSOR_NONE;
    // With no cursor of its own, our window shows its parent's, the host's.
    xcb_change_window_attributes(connection, static_cast<X11WindowId>(ourWindow), XCB_CW_CURSOR,
                                 &inherit);
    xcb_flush(connection);
}

bool X11Host::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const auto* configured =
        XcbEventOf<xcb_configure_notify_event_t>(eventType, message, XCB_CONFIGURE_NOTIFY);
    // Configure events for every other window, ours included, pass through untouched.
    if (!configured || configured->window != id_) return false;
    const QSize size(configured->width, configured->height);
    // Moves and restacking also bring ConfigureNotify; with an unchanged size they are not
    // reported.
    if (size == size_) return false;
    size_ = size;
    if (onResized) onResized();
    return false;
}

WindowGoneWatch::WindowGoneWatch(std::function<void()> onGone) : onGone_(std::move(onGone)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGoneWatch::~WindowGoneWatch() {
    // The application object may be gone by the time the watch is destroyed.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const auto* destroyed =
        XcbEventOf<xcb_destroy_notify_event_t>(eventType, message, XCB_DESTROY_NOTIFY);
    // Watched windows stay in the set, so each one destroyed calls onGone_.
    if (destroyed && windows_.contains(destroyed->window)) onGone_();
    return false;
}

}  // namespace kiv::qt
