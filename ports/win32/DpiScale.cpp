/*
 * Converts logical pixels to device pixels by the ratio of the DPI to 96, device pixels back the
 * same way, and device pixels to twips by the ratio of 1440 to the DPI.
 */
#include "ports/win32/DpiScale.h"

#include <algorithm>
#include <cmath>

namespace kiv::win32 {
namespace {

constexpr double kTwipsPerInch = 1440;

}  // namespace

// Zero would divide by zero below; any DPI Windows gives is positive.
DpiScale::DpiScale(int dotsPerInch)
    : dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : kStandardDotsPerInch) {}

long DpiScale::toDevice(float logical) const {
    return std::lround(static_cast<double>(logical) * dotsPerInch_ / kStandardDotsPerInch);
}

float DpiScale::toLogical(double device) const {
    return static_cast<float>(device * kStandardDotsPerInch / dotsPerInch_);
}

int DpiScale::penWidth() const {
    // At 144 DPI the scale 1.5 rounds to a 2-pixel pen; at 120 DPI, 1.25 rounds to 1.
    return std::max(
        1, static_cast<int>(std::lround(static_cast<double>(dotsPerInch_) / kStandardDotsPerInch)));
}

float DpiScale::twips(int devicePixels) const {
    return static_cast<float>(devicePixels * kTwipsPerInch / dotsPerInch_);
}

}  // namespace kiv::win32
