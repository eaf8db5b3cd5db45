#pragma once

#include <QDBusConnection>

namespace kiv::desktop {

// The session bus named in the environment, else the one systemd keeps in the runtime
// directory; never one autolaunched, which would outlive us. Not connected where neither is.
QDBusConnection SessionBus();

// Where no session bus is named, names one that nobody answers at: what would use the bus
// (Qt, and the programs started from now on) gives up at once, and libdbus does not
// autolaunch a daemon as it does for an unset address; SessionBus() still finds systemd's.
void KeepSessionBusFromAutolaunching();

}  // namespace kiv::desktop
