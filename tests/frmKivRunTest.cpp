// frmKiv's run: start-up and teardown order, the input handlers and the mouse rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/RecordedProgram.h"

namespace kiv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Returns the first n lines, or a copy of all of them when there are fewer than n; the min keeps
// the end iterator inside the vector, and n of 0 gives an empty vector.
std::vector<std::string> Head(const std::vector<std::string>& lines, std::size_t n) {
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(n, lines.size()))};
}

std::vector<std::string> Tail(const std::vector<std::string>& lines, std::size_t n) {
    return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
}

// The run quits at its first yield, which is why the tail begins with "yield 1". The head pins the
// start-up order up to the first fore colour; only the start of that line is matched, so its
// colour is left free.
TEST(SaverRun, PreparesTheWindowBeforeTheFirstSceneAndTearsDownAfterTheQuit) {
    RecordedProgram run;
    ASSERT_TRUE(run.runSaver(1));

    const std::vector<std::string> lines = run.lines();
    EXPECT_THAT(Head(lines, 7), ElementsAre("load frmKiv", "spi 16 0", "show", "spi 17 -1",
                                            "showcursor 0", "refresh", StartsWith("fore ")));
    EXPECT_THAT(Tail(lines, 7), ElementsAre("yield 1", "clear", "hide", "unload frmKiv",
                                            "spi 17 -1", "showcursor -1", "end"));
    EXPECT_TRUE(run.surface.user32State().pointerVisible());
    EXPECT_EQ(run.surface.user32State().displayCount(), 0);
}

// Turning the switch off at the end would keep the user's own screen saver from ever
// starting again; the run puts back what it found, whichever way it ends.
TEST(SaverRun, PutsTheScreenSaverSwitchBackAsItFoundIt) {
    // The test makes four runs, each starting state of the switch paired with each ending: a
    // click, which quits through the scene, and a close of the window, which goes straight to
    // unload.
    const InputEvent endings[] = {InputEvent::click(), InputEvent::close(FormId::frmKiv)};
    for (const bool activeAtStart : {true, false}) {
        for (const InputEvent& ending : endings) {
            RecordingConfig config;
            config.screenSaverActive = activeAtStart;
            RecordedProgram run(config);
            run.surface.deliverAtYield(2, ending);
            ASSERT_TRUE(RunUntilEnd([&] { run.surface.load(FormId::frmKiv); }));

            // The last restore line depends only on the state found at the start, never on which
            // ending came.
            const std::string restore = activeAtStart ? "spi 17 -1" : "spi 17 0";
            EXPECT_THAT(Tail(run.lines(), 3), ElementsAre(restore, "showcursor -1", "end"));
            EXPECT_EQ(run.surface.user32State().screenSaverActive(), activeAtStart);
            EXPECT_EQ(run.surface.user32State().displayCount(), 0);
        }
    }
}

// Even a modifier alone ends the run. Here that is 16, the code VirtualKeysTest expects for Shift,
// with 1 as its second argument. Code 0, which VirtualKeysTest gives keys with no code, ends it
// too.
TEST(SaverRun, AnyKeyOrClickEndsTheRunAtTheYieldItArrivesIn) {
    for (const InputEvent& input : {InputEvent::click(), InputEvent::keyDown(16, 1),
                                    InputEvent::keyDown(65), InputEvent::keyDown(0)}) {
        RecordedProgram run;
        run.surface.deliverAtYield(4, input);
        ASSERT_TRUE(RunUntilEnd([&] { run.surface.load(FormId::frmKiv); }));
        // A count of exactly 4 shows the run stopped at the yield the input arrived in, with no
        // further yield after it.
        EXPECT_EQ(run.surface.yieldCount(), 4);
        EXPECT_EQ(run.program.module().QuitFlag, True);
    }
}

// Each case: mouse positions in order, and whether the saver quits.
struct MouseCase {
    // Used only by PrintTo and as the generated test name, so it must be a valid test-name string.
    const char* name;
    // Each pair is an x and y passed in order to MouseMove; there are no yields between them.
    std::vector<std::pair<float, float>> moves;
    // Whether QuitFlag is expected to be True once every move has been handled.
    bool quits;
    // Makes gtest print the case's name in failure messages instead of the struct's bytes.
    friend void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }
};

class MouseRule : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseRule, ComparesEveryPositionWithTheFirstOneRecorded) {
    RecordedProgram run;
    Program& program = run.program;
    // The handler is called directly with both short arguments 0, so only the order of positions
    // matters, not any timing.
    for (const auto& [x, y] : GetParam().moves) program.MouseMove(FormId::frmKiv, 0, 0, x, y);
    EXPECT_EQ(program.module().QuitFlag, GetParam().quits ? True : False);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseRule,
    ::testing::Values(
        MouseCase{"FirstMoveOnlyRecords", {{500, 400}}, false},
        MouseCase{"SamePositionIsIgnored", {{500, 400}, {500, 400}, {500, 400}}, false},
        MouseCase{"OtherPositionQuits", {{500, 400}, {501, 400}}, true},
        MouseCase{"ComparedWithFirstNotPrevious", {{500, 400}, {500, 401}, {500, 400}}, true},
        MouseCase{"OriginIsNotRecorded", {{0, 0}, {7, 7}}, false},
        MouseCase{"OriginThenRecordThenMove", {{0, 0}, {7, 7}, {8, 7}}, true},
        MouseCase{"ZeroXIsARealRecord", {{0, 5}, {0, 5}}, false},
        MouseCase{"ZeroXRecordThenXMoves", {{0, 5}, {1, 5}}, true},
        MouseCase{"ZeroXRecordThenYMoves", {{0, 5}, {0, 6}}, true},
        MouseCase{"HalvesRoundToEven", {{10.5f, 3.5f}, {10, 4}}, false},
        MouseCase{"HalvesRoundToEvenUpward", {{11.5f, 2.5f}, {12, 2}}, false},
        MouseCase{"FractionsRoundToNearest", {{3, 3}, {3.4f, 2.6f}}, false},
        MouseCase{"FractionPastHalfMoves", {{3, 3}, {3.6f, 3}}, true},
        MouseCase{"HugeCoordinatesAreClamped", {{1e9f, 5}, {32767, 5}}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Yield 2 records (300,200) and yield 3 repeats it, which is ignored. Nothing comes at yield 4,
// and (301,200) at yield 5 ends the run, so exactly 5 yields are counted.
TEST(SaverRun, MouseMovementEndsTheRunAfterTheFirstRecordedPosition) {
    RecordedProgram run;
    run.surface.deliverAtYield(2, InputEvent::mouseMove(300, 200));
    run.surface.deliverAtYield(3, InputEvent::mouseMove(300, 200));
    run.surface.deliverAtYield(5, InputEvent::mouseMove(301, 200));
    ASSERT_TRUE(RunUntilEnd([&] { run.surface.load(FormId::frmKiv); }));
    EXPECT_EQ(run.surface.yieldCount(), 5);
}

// A close skips the scene's clear and hide: unload comes first, then the switch and the cursor are
// put back before the end.
TEST(SaverRun, CloseOfTheSaverWindowEndsTheProcessToo) {
    RecordedProgram run;
    run.surface.deliverAtYield(2, InputEvent::close(FormId::frmKiv));
    ASSERT_TRUE(RunUntilEnd([&] { run.surface.load(FormId::frmKiv); }));
    EXPECT_THAT(Tail(run.lines(), 4),
                ElementsAre("unload frmKiv", "spi 17 -1", "showcursor -1", "end"));
    EXPECT_TRUE(run.surface.user32State().pointerVisible());
}

// The width is given to the config in twips, 15 to the pixel here. The window must report it as
// 1366 pixels.
TEST(SaverRun, ScreenWidthIsTakenOnceBeforeTheFirstScene) {
    RecordingConfig config;
    config.screenWidthTwips = 1366 * 15;
    RecordedProgram run(config);
    ASSERT_TRUE(run.runSaver(1));
    EXPECT_FLOAT_EQ(run.program.saverWindow().ScreenWidthPx, 1366);
}

}  // namespace
}  // namespace kiv::testing
