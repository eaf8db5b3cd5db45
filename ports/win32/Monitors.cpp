/*
 * Builds the monitor list by enumeration, each callback appending one monitor's bounds and primary
 * flag, then lets AssignMonitors choose the scene and the covered areas.
 */
#include "ports/win32/Monitors.h"

#include "ports/win32/WinApi.h"

namespace kiv::win32 {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(handle, &info)) return TRUE;  // gone meanwhile: skip it
    const RECT& area = info.rcMonitor;
    // The LPARAM carries the address of the vector DisplayMonitors passes; returning TRUE keeps
    // the enumeration going.
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
        {{area.left, area.top, area.right, area.bottom},
         (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}

}  // namespace

std::vector<Monitor> DisplayMonitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

MonitorAssignment AssignDisplayMonitors() {
    MonitorAssignment monitors = AssignMonitors(DisplayMonitors());
    // A scene with no width or height, as when nothing was listed, becomes the primary screen's
    // full size.
    if (monitors.scene.width() <= 0 || monitors.scene.height() <= 0)
        monitors.scene = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return monitors;
}

}  // namespace kiv::win32
