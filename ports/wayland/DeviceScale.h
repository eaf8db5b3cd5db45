#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

namespace kiv::wayland {

// How many device pixels a surface's logical pixel is: a fraction in 120ths, as
// wp_fractional_scale_v1 gives it and shown through a viewport, or a whole number, as
// wl_surface.set_buffer_scale takes it.
class DeviceScale {
  public:
    static DeviceScale Whole(int scale) { return DeviceScale(scale * kDenominator, false); }
    static DeviceScale Fractional(int per120) { return DeviceScale(per120, true); }

    bool fractional() const { return fractional_; }
    int whole() const { return per120_ / kDenominator; }
    qreal ratio() const { return static_cast<qreal>(per120_) / kDenominator; }
    // The buffer for a surface of this logical size: the output's exact device pixels.
    QSize deviceSize(QSize logical) const;
    // Every device pixel that a logical region touches, within a buffer of this size.
    QRegion deviceRegion(const QRegion& logical, QSize device) const;

    friend bool operator==(const DeviceScale&, const DeviceScale&) = default;

  private:
    static constexpr int kDenominator = 120;
    DeviceScale(int per120, bool fractional) : per120_(per120), fractional_(fractional) {}
    int scaled(int logical) const;

    int per120_;
    bool fractional_;
};

}  // namespace kiv::wayland
