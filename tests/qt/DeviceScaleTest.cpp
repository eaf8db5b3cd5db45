// The Wayland backend's buffers at an output's scale: the output's exact device pixels, and the
// device pixels a logical region touches.

#include <gtest/gtest.h>

#include <QRegion>
#include <QSize>

#include "ports/wayland/DeviceScale.h"

namespace {

using kiv::wayland::DeviceScale;

// One case: a scale, a logical size in pixels, and the buffer size in device pixels expected for
// it.
struct SizeCase {
    DeviceScale scale;
    QSize logical, device;
};

// Fractional(n) is n/120, as 180 giving 1.5 shows below. 150 is 1.25, so 1366 becomes 1707.5,
// which rounds up to 1708, and 768 becomes 960. 144 is 1.2, so 1279 becomes 1534.8, rounded to
// 1535.
TEST(DeviceScale, ABufferHasTheOutputsDevicePixels) {
    const SizeCase cases[] = {
        {DeviceScale::Fractional(180), {1024, 768}, {1536, 1152}},
        {DeviceScale::Fractional(120), {1920, 1080}, {1920, 1080}},
        {DeviceScale::Fractional(150), {1366, 768}, {1708, 960}},  // 1707.5 rounds up
        {DeviceScale::Fractional(144), {1279, 719}, {1535, 863}},  // 1534.8 and 862.8
        {DeviceScale::Whole(2), {1280, 800}, {2560, 1600}},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(c.scale.deviceSize(c.logical), c.device);
}

TEST(DeviceScale, OnlyAFractionGoesThroughTheViewport) {
    EXPECT_TRUE(DeviceScale::Fractional(180).fractional());
    EXPECT_FALSE(DeviceScale::Whole(2).fractional());
    EXPECT_EQ(DeviceScale::Whole(3).whole(), 3);
    EXPECT_DOUBLE_EQ(DeviceScale::Fractional(180).ratio(), 1.5);
}

// At 1.5, logical x 1 to 2 covers device 1.5 to 3, whole pixels 1 and 2; x 2 to 4 covers 3 to 6.
// The last region reaches 1545 by 1155 but is cut to the 1536 by 1152 buffer, leaving 6 by 12.
TEST(DeviceScale, ARegionCoversEveryDevicePixelItTouchesWithinTheBuffer) {
    const DeviceScale scale = DeviceScale::Fractional(180);
    const QSize device(1536, 1152);
    EXPECT_EQ(scale.deviceRegion(QRegion(1, 1, 1, 1), device), QRegion(1, 1, 2, 2));
    EXPECT_EQ(scale.deviceRegion(QRegion(2, 2, 2, 2), device), QRegion(3, 3, 3, 3));
    EXPECT_EQ(scale.deviceRegion(QRegion(1020, 760, 10, 10), device), QRegion(1530, 1140, 6, 12));
}

}  // namespace
