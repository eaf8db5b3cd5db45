#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace kiv::qt {

// Qt's connection to the X server; null when the application is not on X11.
xcb_connection_t* QtX11Connection();

// The root window of a connection's default screen.
std::uint32_t X11RootWindow(xcb_connection_t* connection);

}  // namespace kiv::qt
