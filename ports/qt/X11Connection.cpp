/*
 * Opens a connection of its own to the named display and walks the setup's screens to the one the
 * name selects, keeping its root and depth.
 */
#include "ports/qt/X11Connection.h"

namespace kiv::qt {

std::shared_ptr<X11Screen> ConnectToX11(const std::string& display, std::string& problem) {
    int screenNumber = 0;
    auto screen = std::make_shared<X11Screen>();
    screen->connection.reset(xcb_connect(display.c_str(), &screenNumber));
    // xcb_connect returns a connection in an error state rather than null; dropping `screen` then
    // disconnects it.
    if (xcb_connection_has_error(screen->connection.get()) != 0) {
        problem = "cannot open the X display DISPLAY=" + display;
        return nullptr;
    }
    xcb_screen_iterator_t screens =
        xcb_setup_roots_iterator(xcb_get_setup(screen->connection.get()));
    // The display name's screen number gives the steps: ":0.1" skips one screen.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        problem =
            "no screen " + std::to_string(screenNumber) + " on the X display DISPLAY=" + display;
        return nullptr;
    }
    screen->root = screens.data->root;
    screen->depth = screens.data->root_depth;
    return screen;
}

}  // namespace kiv::qt
