#pragma once

#include <xcb/xcb.h>

namespace kiv::qt {

// Whether another client holds an active grab of the keyboard or the pointer: an open menu, a
// drag, a game or a viewer that keeps the input, or a locker. X has no request that says so;
// asking for a grab of our own, and letting it go at once, does, since the server refuses it
// while another holds one. False where the server does not answer.
bool AnotherClientGrabsInput(xcb_connection_t* connection, xcb_window_t root);

}  // namespace kiv::qt
