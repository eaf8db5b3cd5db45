#pragma once

#include <vector>

#include "shell/MonitorLayout.h"

namespace kiv {

// The monitors of the desktop as Windows lists them, in device pixels of the virtual screen.
std::vector<Monitor> DisplayMonitors();

}  // namespace kiv
