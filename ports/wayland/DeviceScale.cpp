#include "ports/wayland/DeviceScale.h"

namespace kiv::wayland {

// Rounded half away from zero, as the fractional-scale protocol asks of buffer sizes.
int DeviceScale::scaled(int logical) const {
    return (logical * per120_ + kDenominator / 2) / kDenominator;
}

QSize DeviceScale::deviceSize(QSize logical) const {
    return {scaled(logical.width()), scaled(logical.height())};
}

QRegion DeviceScale::deviceRegion(const QRegion& logical, QSize device) const {
    QRegion region;
    for (const QRect& rect : logical)
        region += QRectF(QPointF(rect.topLeft()) * ratio(), QSizeF(rect.size()) * ratio())
                      .toAlignedRect();
    return region & QRect(QPoint(0, 0), device);
}

}  // namespace kiv::wayland
