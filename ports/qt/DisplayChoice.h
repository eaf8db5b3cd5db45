#pragma once

#include <memory>
#include <string>

#include "ports/qt/X11Connection.h"

namespace kiv::qt {

// Which display kiv draws on, decided before Qt starts, so that a display that is missing or
// unusable gets one clear line instead of Qt's abort, and so that the instance lock is per
// display whichever kind it is.
struct DisplayChoice {
    std::string platform;  // the Qt platform plugin to start; empty when there is none
    std::string scope;     // the display as the instance lock names it; empty without one
    std::string problem;   // why there is no display to draw on, when there is none
    // The connection an X display was tried on, held until Qt has its own: an X server with no
    // other client resets when its last one leaves, and refuses connections while it does.
    std::shared_ptr<X11Screen> x11;
    std::string waylandSocket;  // the compositor's socket, for a Wayland display
};

// Who would draw on a Wayland display: Qt, through its Wayland plugin, or kiv's own backend,
// which needs none.
enum class WaylandDrawer { QtPlugin, OwnBackend };

// Takes QT_QPA_PLATFORM where it is set (a list separated by ';' is tried in its order), else
// Wayland first in a Wayland session (XDG_SESSION_TYPE), else X (DISPLAY) first, then the
// other. Each is tried by connecting to it.
DisplayChoice ChooseDisplay(WaylandDrawer drawer = WaylandDrawer::QtPlugin);

// Makes the choice Qt's, and that of the programs started from now on: the platform to start,
// and no session bus started on their behalf.
void UseDisplay(const DisplayChoice& choice);

}  // namespace kiv::qt
