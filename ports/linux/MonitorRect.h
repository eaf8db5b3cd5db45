#pragma once

#include <QRect>

#include "platform/common/MonitorLayout.h"

namespace kiv::desktop {

// A monitor's area as Qt's rectangle, in the same pixels.
inline QRect MonitorRect(const MonitorArea& area) {
    return QRect(area.left, area.top, area.width(), area.height());
}

}  // namespace kiv::desktop
