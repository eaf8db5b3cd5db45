#pragma once

#include <xcb/xcb.h>

namespace kiv::qt {

// Asks the window manager to activate `window` as a pager or a taskbar does (_NET_ACTIVE_WINDOW
// with source indication 2): the user's own choice, which focus stealing prevention lets pass.
void AskToActivate(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);

// Whether `window` has the input focus now.
bool HasInputFocus(xcb_connection_t* connection, xcb_window_t window);

// Gives `window`, which must be viewable, the input focus ourselves.
void TakeInputFocus(xcb_connection_t* connection, xcb_window_t window);

}  // namespace kiv::qt
