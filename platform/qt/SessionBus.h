#pragma once

#include <QDBusConnection>

namespace kiv::qt {

// The session bus named in the environment, else the one systemd keeps in the runtime
// directory; never one autolaunched, which would outlive us. Not connected where neither is.
QDBusConnection SessionBus();

}  // namespace kiv::qt
