#pragma once

namespace kiv::win32 {

// What Windows calls 100 %: one logical pixel is one device pixel.
constexpr int kStandardDotsPerInch = 96;

// Between the logical pixels the program draws in (1/96 inch each) and a monitor's device
// pixels. The canvas has the device's resolution, so a line or a ring drawn at 200 % is
// crisp rather than a stretched picture of a 100 % one.
class DpiScale {
  public:
    explicit DpiScale(int dotsPerInch = kStandardDotsPerInch);

    int dotsPerInch() const { return dotsPerInch_; }

    // The device pixel a logical coordinate or length lands on: scaled in double, then rounded
    // to the nearest with halves away from zero (std::lround): one rule at every DPI, so that
    // 96 DPI needs no case of its own.
    long toDevice(float logical) const;

    // A device coordinate or length in logical pixels, unrounded: the form handlers round a
    // mouse position themselves.
    float toLogical(double device) const;

    // The width of the program's one-pixel lines: the scale rounded, at least one pixel.
    int penWidth() const;

    // A length of device pixels in twips, 15 to a logical pixel.
    float twips(int devicePixels) const;

  private:
    int dotsPerInch_;
};

}  // namespace kiv::win32
