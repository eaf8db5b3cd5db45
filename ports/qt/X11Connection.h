#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

namespace kiv::qt {

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// A connection to an X display and the screen its name chooses.
struct X11Screen {
    std::unique_ptr<xcb_connection_t, XcbDisconnect> connection;
    xcb_window_t root = XCB_NONE;
    int depth = 0;
};

// Connects to the X display named as DISPLAY names it; null, with the reason in `problem`,
// where no X server answers there or it has no such screen.
std::shared_ptr<X11Screen> ConnectToX11(const std::string& display, std::string& problem);

}  // namespace kiv::qt
