/*
 * Small xcb helpers that work through Qt's own X11 connection.
 */
#include "ports/qt/QtX11Connection.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

namespace kiv::qt {

xcb_connection_t* QtX11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t X11RootWindow(xcb_connection_t* connection) {
    // Takes the first screen in the server's setup.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

}  // namespace kiv::qt
