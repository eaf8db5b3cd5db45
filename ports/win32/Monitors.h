#pragma once

#include <vector>

#include "platform/common/MonitorLayout.h"

namespace kiv::win32 {

// The monitors of the desktop as Windows lists them, in device pixels of the virtual screen.
std::vector<Monitor> DisplayMonitors();

// Which of them shows the scene and which are covered; with none listed, the scene on the
// primary screen as the system metrics give it.
MonitorAssignment AssignDisplayMonitors();

}  // namespace kiv::win32
