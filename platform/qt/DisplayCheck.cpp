/*
 * Tells whether kiv has a display. Any QT_QPA_PLATFORM other than xcb passes unchecked. Otherwise
 * DISPLAY must be set, and an XCB connection to it must open; that connection is closed at once.
 */
#include "platform/qt/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace kiv {

std::optional<std::string> MissingDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform) != "xcb") return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display to draw on: DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool open = xcb_connection_has_error(connection) == 0;
    // xcb_connect returns a connection object even on failure, so it is disconnected either way.
    xcb_disconnect(connection);
    if (open) return std::nullopt;
    return "no display to draw on: cannot open the X display DISPLAY=" + std::string(display);
}

}  // namespace kiv
