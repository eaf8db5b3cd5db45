// The Windows program's mapping between logical and device pixels at the common scales.

#include <gtest/gtest.h>

#include "ports/win32/DpiScale.h"

namespace kiv::win32::testing {
namespace {

// One DPI setting with the value expected from each DpiScale mapping: logical to device, mouse
// device to logical, pen width, and screen pixels to twips.
struct ScaleCase {
    const char* name;
    int dotsPerInch;
    float logical;  // a drawing coordinate
    long device;    // the pixel it lands on
    double mouseDevice;
    float mouseLogical;
    int penWidth;
    int screenWidth, screenHeight;  // device pixels
    float twipsWidth, twipsHeight;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class DpiScaleCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DpiScaleCases, MapsCoordinatesPensAndTheScreen) {
    const ScaleCase& c = GetParam();
    // Twips come to 1440/dpi per device pixel: at 144, 1366 pixels give 13660. Mouse positions
    // scale by 96/dpi, so 1001 gives 667.33.
    const DpiScale scale(c.dotsPerInch);
    EXPECT_EQ(scale.toDevice(c.logical), c.device);
    EXPECT_FLOAT_EQ(scale.toLogical(c.mouseDevice), c.mouseLogical);
    // The cases expect a one-pixel pen up to 120 dpi and a two-pixel pen at 144 and 192; a dpi of
    // 0 acts as 96 throughout.
    EXPECT_EQ(scale.penWidth(), c.penWidth);
    EXPECT_FLOAT_EQ(scale.twips(c.screenWidth), c.twipsWidth);
    EXPECT_FLOAT_EQ(scale.twips(c.screenHeight), c.twipsHeight);
}

// Device coordinates are logical × dpi/96, with halves rounded away from zero: at 120, 2.0 becomes
// 2.5 and lands on 3; at 192, -1.25 becomes -2.5 and lands on -3.
INSTANTIATE_TEST_SUITE_P(
    Cases, DpiScaleCases,
    ::testing::Values(
        ScaleCase{"At96NothingMoves", 96, 10.25f, 10, 7, 7.0f, 1, 1024, 768, 15360, 11520},
        ScaleCase{"At96HalfRoundsAway", 96, 10.5f, 11, 0, 0.0f, 1, 1280, 800, 19200, 12000},
        ScaleCase{"At96NegativeHalf", 96, -10.5f, -11, -3, -3.0f, 1, 1, 1, 15, 15},
        ScaleCase{"At120", 120, 10.3f, 13, 5, 4.0f, 1, 1280, 960, 15360, 11520},
        ScaleCase{"At120ExactHalf", 120, 2.0f, 3, 1, 0.8f, 1, 1366, 768, 16392, 9216},
        ScaleCase{"At144", 144, 100.25f, 150, 3, 2.0f, 2, 1536, 1152, 15360, 11520},
        ScaleCase{"At144ExactHalf", 144, 1.0f, 2, 1001, 667.333333f, 2, 1366, 768, 13660, 7680},
        ScaleCase{"At192", 192, 511.75f, 1024, 1, 0.5f, 2, 2048, 1536, 15360, 11520},
        ScaleCase{"At192NegativeHalf", 192, -1.25f, -3, 2047, 1023.5f, 2, 2560, 1600, 19200, 12000},
        ScaleCase{"NoDpiCountsAs96", 0, 3.5f, 4, 9, 9.0f, 1, 1024, 768, 15360, 11520}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace kiv::win32::testing
