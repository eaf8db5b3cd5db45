// Which monitor shows the scene and which are covered in black, for both backends.

#include <gtest/gtest.h>

#include "platform/common/MonitorLayout.h"

namespace kiv::testing {
namespace {

// Read as left, top, right, bottom, kRight begins at x 1280 where kWide ends. kLeft ends at x 0,
// kAbove ends at y 0, and kElsewhere touches none of them.
constexpr MonitorArea kWide{0, 0, 1280, 800};
constexpr MonitorArea kRight{1280, 0, 2304, 768};
constexpr MonitorArea kLeft{-1024, 0, 0, 768};
constexpr MonitorArea kAbove{0, -768, 1024, 0};
constexpr MonitorArea kElsewhere{3000, 0, 4024, 768};

// A layout lists the monitors in order with their primary flag. It also gives the area expected to
// show the scene and the covered areas in the order expected.
struct LayoutCase {
    const char* name;
    std::vector<Monitor> monitors;
    MonitorArea scene;
    std::vector<MonitorArea> covered;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class MonitorAssignmentCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MonitorAssignmentCases, SceneOnOneMonitorAndEveryOtherAreaCovered) {
    const LayoutCase& c = GetParam();
    const MonitorAssignment assignment = AssignMonitors(c.monitors);
    EXPECT_EQ(assignment.scene, c.scene);
    // covered is compared as an ordered vector, so the rows also fix that covers follow the
    // listing order. PrimaryNotFirstListed expects kRight before kLeft.
    EXPECT_EQ(assignment.covered, c.covered);
}

// A flagged primary shows the scene wherever it is listed. With none flagged, the area starting at
// 0,0 wins, and failing that, the first listed. An area equal to or inside the scene gets no
// cover, and duplicates share one cover. A partial overlap is still covered, and an empty list
// gives a default MonitorArea with nothing covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorAssignmentCases,
    ::testing::Values(
        LayoutCase{"OneMonitor", {{kWide, true}}, kWide, {}},
        LayoutCase{"PrimaryOnTheLeft", {{kWide, true}, {kRight, false}}, kWide, {kRight}},
        LayoutCase{"PrimaryOnTheRight", {{kLeft, false}, {kWide, true}}, kWide, {kLeft}},
        LayoutCase{"PrimaryBelowAnother", {{kAbove, false}, {kWide, true}}, kWide, {kAbove}},
        LayoutCase{"PrimaryNotFirstListed",
                   {{kRight, false}, {kLeft, false}, {kWide, true}},
                   kWide,
                   {kRight, kLeft}},
        LayoutCase{"NoneFlaggedTakesTheOneAtTheOrigin",
                   {{kRight, false}, {kWide, false}},
                   kWide,
                   {kRight}},
        LayoutCase{"NoneFlaggedAndNoneAtTheOriginTakesTheFirst",
                   {{kRight, false}, {kElsewhere, false}},
                   kRight,
                   {kElsewhere}},
        LayoutCase{"MirrorOfThePrimaryIsNotCovered", {{kWide, false}, {kWide, true}}, kWide, {}},
        LayoutCase{"SmallerMirrorInsideThePrimary",
                   {{kWide, true}, {{0, 0, 1024, 768}, false}},
                   kWide,
                   {}},
        LayoutCase{"TwoMirrorsOfTheSecondMonitorGetOneCover",
                   {{kWide, true}, {kRight, false}, {kRight, false}},
                   kWide,
                   {kRight}},
        LayoutCase{"PartlyOverlappingMonitorIsStillCovered",
                   {{kWide, true}, {{1000, 0, 2024, 768}, false}},
                   kWide,
                   {{1000, 0, 2024, 768}}},
        LayoutCase{"NoMonitorsGivesAnEmptyScene", {}, MonitorArea{}, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace kiv::testing
