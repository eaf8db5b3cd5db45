// Who watches the saver's screen, as the saver and the idle watcher learn it: the gravest word of
// all sources holds, a lock asked for is remembered for the user's absence, and DPMS, which the
// X server does not announce, is asked about at each poll, here of a stand-in for the monitors
// (Xvfb and Xorg's dummy driver have no DPMS to turn off).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "ports/linux/Audience.h"
#include "ports/qt/DpmsSource.h"

namespace {

using kiv::desktop::Audience;
using kiv::desktop::AudienceSource;
using kiv::desktop::Sight;
using kiv::qt::DpmsSource;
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

class ToldSource final : public AudienceSource {
  public:
    void tell(Sight sight) { report(sight); }
    void askToLock() { reportTakenOnce(); }
};

class AudienceTest : public testing::Test {
  protected:
    AudienceTest() {
        for (ToldSource*& source : sources_) {
            auto made = std::make_unique<ToldSource>();
            source = made.get();
            audience_.add(std::move(made));
        }
        audience_.onChanged = [this] { seen_.push_back(audience_.sight()); };
    }

    Audience audience_;
    ToldSource* sources_[2] = {};
    std::vector<Sight> seen_;
};

TEST_F(AudienceTest, TheGravestWordHolds) {
    struct Case {
        Sight first, second, heard;
    };
    const Case cases[] = {
        {Sight::Seen, Sight::Seen, Sight::Seen},   {Sight::Dark, Sight::Seen, Sight::Dark},
        {Sight::Seen, Sight::Dark, Sight::Dark},   {Sight::Dark, Sight::Taken, Sight::Taken},
        {Sight::Taken, Sight::Seen, Sight::Taken},
    };
    for (const Case& c : cases) {
        sources_[0]->tell(c.first);
        sources_[1]->tell(c.second);
        EXPECT_EQ(audience_.sight(), c.heard);
    }
}

TEST_F(AudienceTest, ALockAskedForIsHeardOnceAndRememberedForTheUsersAbsence) {
    EXPECT_FALSE(audience_.takenWithin(1h));
    sources_[1]->askToLock();
    EXPECT_EQ(seen_, (std::vector<Sight>{Sight::Taken, Sight::Seen}));
    EXPECT_EQ(audience_.sight(), Sight::Seen);
    EXPECT_TRUE(audience_.takenWithin(1h));
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(audience_.takenWithin(10ms));
}

// A lock that began before the user came back is over once it ends, however long it lasted.
TEST_F(AudienceTest, ALockCountsFromItsStart) {
    sources_[0]->tell(Sight::Taken);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(audience_.takenWithin(1ms));
    sources_[0]->tell(Sight::Seen);
    EXPECT_FALSE(audience_.takenWithin(10ms));
}

TEST(AudienceWithoutSources, IsAlwaysSeen) {
    Audience audience;
    EXPECT_EQ(audience.sight(), Sight::Seen);
    EXPECT_FALSE(audience.takenWithin(1h));
}

class DpmsSourceTest : public testing::Test {
  protected:
    DpmsSourceTest() {
        audience_.add(std::make_unique<DpmsSource>([this] { return monitorsOff_; }, 5ms));
        audience_.onChanged = [this] { ++changes_; };
    }

    bool dark() const { return audience_.sight() == Sight::Dark; }

    std::optional<bool> monitorsOff_ = false;
    Audience audience_;
    int changes_ = 0;
};

TEST_F(DpmsSourceTest, MonitorsTurnedOffDarkenTheScreenUntilTheyAreOnAgain) {
    EXPECT_FALSE(dark());
    monitorsOff_ = true;
    ASSERT_TRUE(RunUntil([this] { return dark(); }));
    EXPECT_EQ(changes_, 1);
    monitorsOff_ = false;
    ASSERT_TRUE(RunUntil([this] { return !dark(); }));
    EXPECT_EQ(changes_, 2);
}

// A server that stops answering must not leave the saver waiting for a screen that may be on.
TEST_F(DpmsSourceTest, MonitorsThatCannotBeToldAreTakenToBeOn) {
    monitorsOff_ = true;
    ASSERT_TRUE(RunUntil([this] { return dark(); }));
    monitorsOff_ = std::nullopt;
    EXPECT_TRUE(RunUntil([this] { return !dark(); }));
}

}  // namespace
