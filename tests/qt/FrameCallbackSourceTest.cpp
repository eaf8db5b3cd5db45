// The compositor's frame callbacks as the Wayland saver's witness: a new picture unshown within
// its bound means dark until it is shown; a callback asked for with nothing new counts only
// once the compositor has answered one such while nothing else was on its way.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>

#include "ports/wayland/FrameCallbackSource.h"

namespace {

using kiv::desktop::Sight;
using kiv::wayland::FrameCallbackSource;
using namespace std::chrono_literals;

constexpr auto kBound = 10ms;

// Runs the event loop for `ms`, or until the source says dark.
bool DarkWithin(const FrameCallbackSource& source, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (source.sight() != Sight::Dark && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return source.sight() == Sight::Dark;
}

TEST(FrameCallbackSource, ANewPictureUnshownIsDarkUntilShown) {
    FrameCallbackSource source;
    source.newPictureSent(kBound);
    EXPECT_TRUE(DarkWithin(source, 5000));
    source.pictureShown();
    EXPECT_EQ(source.sight(), Sight::Seen);
}

TEST(FrameCallbackSource, ANewPictureShownInTimeStaysSeen) {
    FrameCallbackSource source;
    source.newPictureSent(200ms);
    source.pictureShown();
    EXPECT_FALSE(DarkWithin(source, 300));
}

TEST(FrameCallbackSource, AnUnansweredQuietCallbackProvesNothingAtFirst) {
    FrameCallbackSource source;
    source.callbackAsked(kBound);
    EXPECT_FALSE(DarkWithin(source, 100));
}

TEST(FrameCallbackSource, OnceQuietCallbacksWereAnsweredAnUnansweredOneIsDark) {
    FrameCallbackSource source;
    source.callbackAsked(kBound);
    source.callbackAnswered();
    source.callbackAsked(kBound);
    EXPECT_TRUE(DarkWithin(source, 5000));
    source.callbackAnswered();
    EXPECT_EQ(source.sight(), Sight::Seen);
}

// Answered along with a new picture's frame: the compositor drew anyway.
TEST(FrameCallbackSource, ACallbackAnsweredWithANewPictureIsNoQuietAnswer) {
    FrameCallbackSource source;
    source.callbackAsked(kBound);
    source.newPictureSent(200ms);
    source.callbackAnswered();
    source.pictureShown();
    source.callbackAsked(kBound);
    EXPECT_FALSE(DarkWithin(source, 100));
}

}  // namespace
