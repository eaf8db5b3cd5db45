/*
 * Picks the monitor the scene plays on and lists the other areas to cover in black. SceneMonitor
 * tries the primary flag, then the origin, then the first entry, and AssignMonitors walks the list
 * once in its given order. A covered area is tested only against areas taken earlier, so a small
 * monitor listed before a larger one that holds it still gets its own area.
 */
#include "platform/common/MonitorLayout.h"

#include <algorithm>

namespace kiv {
namespace {

bool HoldsOrigin(const MonitorArea& area) {
    // Right and bottom lie just outside, so the strict tests mean pixel (0, 0) is inside.
    return area.left <= 0 && area.top <= 0 && area.right > 0 && area.bottom > 0;
}

std::vector<Monitor>::const_iterator SceneMonitor(const std::vector<Monitor>& monitors) {
    auto scene = std::find_if(monitors.begin(), monitors.end(),
                              [](const Monitor& monitor) { return monitor.primary; });
    if (scene == monitors.end())
        scene = std::find_if(monitors.begin(), monitors.end(),
                             [](const Monitor& monitor) { return HoldsOrigin(monitor.area); });
    return scene == monitors.end() ? monitors.begin() : scene;
}

}  // namespace

bool MonitorArea::contains(const MonitorArea& other) const {
    return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
}

MonitorAssignment AssignMonitors(const std::vector<Monitor>& monitors) {
    MonitorAssignment assignment;
    // This check is what lets SceneMonitor's fall back to begin() always point at a monitor.
    if (monitors.empty()) return assignment;
    const auto scene = SceneMonitor(monitors);
    assignment.scene = scene->area;
    for (auto monitor = monitors.begin(); monitor != monitors.end(); ++monitor) {
        // Contains holds for equal areas, so a mirror of the scene's exact area is skipped.
        if (monitor == scene || assignment.scene.contains(monitor->area)) continue;
        const bool alreadyCovered =
            std::any_of(assignment.covered.begin(), assignment.covered.end(),
                        [&](const MonitorArea& area) { return area.contains(monitor->area); });
        if (!alreadyCovered) assignment.covered.push_back(monitor->area);
    }
    return assignment;
}

}  // namespace kiv
