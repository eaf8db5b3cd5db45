// The screen's darkness as the saver learns it: DPMS, which the X server does not announce, asked
// about at each poll, here of a stand-in for the monitors (Xvfb and Xorg's dummy driver have no
// DPMS to turn off).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "ports/qt/DarkScreen.h"
#include "ports/qt/DpmsDarkness.h"

namespace {

using kiv::qt::DarknessSource;
using kiv::qt::DarkScreen;
using kiv::qt::DpmsDarkness;
using namespace std::chrono_literals;

// Runs the event loop until `done` or a generous while: the poll is every few milliseconds.
template <typename Condition>
bool RunUntil(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

class DpmsDarknessTest : public testing::Test {
  protected:
    DpmsDarknessTest() {
        std::vector<std::unique_ptr<DarknessSource>> sources;
        sources.push_back(std::make_unique<DpmsDarkness>([this] { return monitorsOff_; }, 5ms));
        screen_ = std::make_unique<DarkScreen>(std::move(sources));
        screen_->onChanged = [this] { ++changes_; };
    }

    std::optional<bool> monitorsOff_ = false;
    std::unique_ptr<DarkScreen> screen_;
    int changes_ = 0;
};

TEST_F(DpmsDarknessTest, MonitorsTurnedOffDarkenTheScreenUntilTheyAreOnAgain) {
    EXPECT_FALSE(screen_->dark());
    monitorsOff_ = true;
    ASSERT_TRUE(RunUntil([this] { return screen_->dark(); }));
    EXPECT_EQ(changes_, 1);
    monitorsOff_ = false;
    ASSERT_TRUE(RunUntil([this] { return !screen_->dark(); }));
    EXPECT_EQ(changes_, 2);
}

// A server that stops answering must not leave the saver waiting for a screen that may be on.
TEST_F(DpmsDarknessTest, MonitorsThatCannotBeToldAreTakenToBeOn) {
    monitorsOff_ = true;
    ASSERT_TRUE(RunUntil([this] { return screen_->dark(); }));
    monitorsOff_ = std::nullopt;
    EXPECT_TRUE(RunUntil([this] { return !screen_->dark(); }));
}

TEST(DarkScreen, WithNoSourceTheScreenIsNeverDark) {
    EXPECT_FALSE(DarkScreen(std::vector<std::unique_ptr<DarknessSource>>{}).dark());
}

}  // namespace
