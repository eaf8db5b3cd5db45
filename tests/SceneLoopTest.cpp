// The scene loop: the scene start's draws and drawing, the end-of-scene pause and the clear.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SceneLoop.h"
#include "tests/RecordedProgram.h"

namespace kiv::testing {
namespace {

using ::testing::ElementsAre;

// This is the largest float below 1, used as a draw to reach the top of each range a draw is
// scaled into.
constexpr float kJustBelowOne = 0.99999994f;

const std::vector<std::pair<double, double>> kInsideTriangle = {
    {100, 100}, {400, 130}, {250, 400}, {260, 210}};

// Returns lines.size() when the line does not occur at or after from, which callers check with
// ASSERT_LT.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, const std::string& line,
                       std::ptrdiff_t from = 0) {
    return std::find(lines.begin() + from, lines.end(), line) - lines.begin();
}

TEST(SceneStart, DrawsColourTitleAndRingsInOrder) {
    RecordedProgram run(ConfigWithPoints(kInsideTriangle, {0, 0, 0, 0, 0}));
    ASSERT_TRUE(run.runSaver(1));

    const std::vector<std::string> lines = run.lines();
    // The eleven lines at indexes 6 to 16 hold the scene start; the lines before them come earlier
    // in the saver run.
    const std::vector<std::string> scene(lines.begin() + 6, lines.begin() + 17);
    // The title font sizes surround a zero-length line at 40,40 that places the title, since draws
    // 3 and 4 are 0. Then come the count line, one circle per point at its exact pixel, and the
    // first yield.
    EXPECT_THAT(scene, ElementsAre("fore 14605946",  // RGB(122, 222, 222)
                                   "font 12", "font 20", "line 0 40 0 40", "print N= 4", "font 12",
                                   "circle 100 100 3 65535", "circle 400 130 3 65535",
                                   "circle 250 400 3 65535", "circle 260 210 3 65535", "yield 1"));
    // Five colour and title draws plus one count draw make six, and two per point add 8, so the
    // total is 14.
    EXPECT_EQ(run.surface.drawCount(), 6 + 2 * 4);
}

// A row gives the single value used for all six leading draws, with the colour and point count
// that value must produce.
struct DrawBoundsCase {
    const char* name;
    float draw;
    std::int64_t colour;
    std::int32_t pointCount;
    friend void PrintTo(const DrawBoundsCase& c, std::ostream* os) { *os << c.name; }
};

class SceneStartBounds : public ::testing::TestWithParam<DrawBoundsCase> {};

TEST_P(SceneStartBounds, ColourAndPointCountStayInRange) {
    const DrawBoundsCase& c = GetParam();
    RecordingConfig config;
    config.draws.assign(6, c.draw);
    RecordedProgram run(config);
    ASSERT_TRUE(run.runSaver(1));

    const auto& ops = run.surface.ops();
    // ops[6] is the fore carrying the colour and lines()[10] is the count line, at the same places
    // as in DrawsColourTitleAndRingsInOrder.
    EXPECT_EQ(ops[6].kind, RecordedOp::Kind::Fore);
    EXPECT_EQ(ops[6].value, c.colour);
    EXPECT_EQ(run.lines()[10], "print N= " + std::to_string(c.pointCount));
    EXPECT_EQ(run.surface.drawCount(), 6 + 2 * c.pointCount);
}

// Draw 0 gives the low ends: RGB(122, 222, 222) and 4 points. The largest float below 1 gives
// RGB(244, 244, 244) and 4 + 45 = 49 points, matching ConfigWithPoints, which writes the count
// draw as (N - 4) / 46.
INSTANTIATE_TEST_SUITE_P(Draws, SceneStartBounds,
                         ::testing::Values(DrawBoundsCase{"Zero", 0.0f, RGB(122, 222, 222), 4},
                                           DrawBoundsCase{"JustBelowOne", kJustBelowOne,
                                                          RGB(244, 244, 244), 49}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Draws 3 = 0.5 and 4 = 1/3 on a 1024-wide screen give x = 0.5 * (1024 - 380) = 322 and y = 150 /
// 3 + 40 = 90. The title position is traced as a line whose two ends coincide.
TEST(SceneStart, TitleSitsAtTheDrawnPlace) {
    RecordingConfig config;  // 1024 x 768
    config.draws = {0, 0, 0, 0.5f, 1.0f / 3};
    RecordedProgram run(config);
    ASSERT_TRUE(run.runSaver(1));
    // ops[9] is the operation traced as the "line" entry at index 9.
    const RecordedOp& move = run.surface.ops()[9];
    ASSERT_EQ(move.kind, RecordedOp::Kind::Line);
    EXPECT_FLOAT_EQ(move.x1, 0.5f * (1024 - 380));
    EXPECT_FLOAT_EQ(move.y1, (1.0f / 3) * 150 + 40);
    EXPECT_EQ(move.x1, move.x2);
    EXPECT_EQ(move.y1, move.y2);
}

// On a 300-pixel screen, 300 - 380 is -80, so draw 0.5 puts the title at x -40, left of the screen
// edge. With draw 4 at 0, y stays 40.
TEST(SceneStart, NarrowScreensPutTheTitleLeftOfTheEdge) {
    RecordingConfig config;
    config.screenWidthTwips = 300 * 15;
    config.draws = {0, 0, 0, 0.5f, 0};
    RecordedProgram run(config);
    ASSERT_TRUE(run.runSaver(1));
    EXPECT_EQ(run.lines()[9], "line -40 40 -40 40");
}

TEST(SceneStart, FewerPointsLeaveTheEarlierSceneAboveThePointCount) {
    RecordingConfig config;
    config.draws = {0, 0, 0, 0, 0, kJustBelowOne};  // 49 points, then the generator
    for (int k = 0; k < 98; ++k) config.draws.push_back(0.5f);
    config.draws.insert(config.draws.end(), {0, 0, 0, 0, 0, 0});  // 4 points
    for (int k = 0; k < 8; ++k) config.draws.push_back(0.25f);
    RecordingSurface surface(config);
    SceneStorage storage;
    Truth quitFlag = False;
    SceneContext context{surface, quitFlag, 1024, storage};

    // The second start writes only entries 0 to 3, so PointX[3] becomes 0.25 * 1024 = 256.
    // PointX[4] = 0.5 * 1024 = 512 and PointY[48] = 0.5 * 768 = 384 are left from the first
    // scene's 49 points.
    StartScene(context);
    StartScene(context);
    EXPECT_EQ(storage.PointCount, 4);
    EXPECT_EQ(storage.PointX[3], 256);
    EXPECT_EQ(storage.PointX[4], 512);
    EXPECT_EQ(storage.PointY[48], 384);
}

// The four points inside-triangle scene yields 6 times in its Voronoi stage and
// 6 + 3 * (1 + 6) times in its tree stage, whose last yields run straight into the pause.
constexpr std::int64_t kStageYields = 6 + 6 + 3 * 7;
// Because these yields join the pause, the trace line that ends the pause reads yield 6 +
// PauseYields.
constexpr std::int64_t kTrailingTreeYields = 6;

// Quitting one yield after the whole pause lets the pause finish. The line after it must then be
// the scene's clear, followed by the next scene's fore.
TEST(EndOfScene, PausesExactlyThenClearsAndStartsTheNextScene) {
    RecordedProgram run(ConfigWithPoints(kInsideTriangle));
    ASSERT_TRUE(run.runSaver(kStageYields + PauseYields + 1));

    const std::vector<std::string> lines = run.lines();
    const std::ptrdiff_t pause =
        IndexOf(lines, "yield " + std::to_string(kTrailingTreeYields + PauseYields));
    ASSERT_LT(pause, std::ssize(lines));
    EXPECT_EQ(lines[pause + 1], "clear");
    EXPECT_EQ(lines[pause + 2].substr(0, 5), "fore ");
    // The first scene start makes 14 draws; exceeding 14 plus the next scene's six leading draws
    // shows that the next scene has begun.
    EXPECT_GT(run.surface.drawCount(), 6 + 2 * 4 + 6);  // the next scene has started
}

// The quit arrives while the pause is still yielding. The trace must end with that yield line and
// the saver's shutdown lines, and the only clear is the quit's.
TEST(EndOfScene, QuitInsideThePauseSkipsTheSceneClear) {
    RecordedProgram run(ConfigWithPoints(kInsideTriangle));
    ASSERT_TRUE(run.runSaver(kStageYields + 1000));

    const std::vector<std::string> lines = run.lines();
    EXPECT_THAT(std::vector<std::string>(lines.end() - 7, lines.end()),
                ElementsAre("yield " + std::to_string(kTrailingTreeYields + 1000), "clear", "hide",
                            "unload frmKiv", "spi 17 -1", "showcursor -1", "end"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "clear"), 1);
}

// A quit on the pause's final yield leaves one clear and one fore, so neither the scene's clear
// nor the next scene ran.
TEST(EndOfScene, QuitInTheLastPauseYieldEndsBeforeTheClear) {
    RecordedProgram run(ConfigWithPoints(kInsideTriangle));
    ASSERT_TRUE(run.runSaver(kStageYields + PauseYields));
    const std::vector<std::string> lines = run.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "clear"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("fore "); }),
              1);
}

// The scene's clear runs, the next scene starts, and its first yield sits just before the
// seven-line shutdown tail.
TEST(EndOfScene, QuitAfterTheClearEndsInTheNextScenesFirstYield) {
    RecordedProgram run(ConfigWithPoints(kInsideTriangle));
    ASSERT_TRUE(run.runSaver(kStageYields + PauseYields + 1));
    const std::vector<std::string> lines = run.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "clear"), 2);  // the scene's and the quit's
    EXPECT_EQ(lines[lines.size() - 7], "yield 1");
}

}  // namespace
}  // namespace kiv::testing
