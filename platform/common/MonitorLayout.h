#pragma once

#include <vector>

namespace kiv {

// A monitor's area on the desktop, in the window system's own units; right and bottom are
// just outside it.
struct MonitorArea {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(const MonitorArea& other) const;
    friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

struct Monitor {
    MonitorArea area;
    bool primary = false;
};

// What the saver does with each monitor: the scene plays on one, every other one is covered
// in black.
struct MonitorAssignment {
    MonitorArea scene;
    std::vector<MonitorArea> covered;
};

// The scene goes to the primary monitor; without one flagged, to the monitor at the desktop's
// origin, else to the first listed. A monitor that only mirrors an area already taken (the
// scene's, or one already covered) gets no window of its own. No monitors: an empty scene
// area, which callers take as "use the primary screen".
MonitorAssignment AssignMonitors(const std::vector<Monitor>& monitors);

}  // namespace kiv
