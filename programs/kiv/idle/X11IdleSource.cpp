#include "programs/kiv/idle/X11IdleSource.h"

#include <xcb/screensaver.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ports/qt/X11InputGrab.h"

namespace kiv::idle {
namespace {

using std::chrono::milliseconds;

// How often the user's return is looked for once idleness has been reported: a few times a
// minute, or at the idle time where that is shorter.
constexpr milliseconds kReturnPoll{15000};
// Within this the server's and our clocks agree on when the last input came.
constexpr milliseconds kClockSlack{500};
// How often an idleness held back by another client's grab asks whether the grab has gone.
constexpr milliseconds kGrabPoll{500};

}  // namespace

std::unique_ptr<IdleSource> X11IdleSource::Open(const qt::DisplayChoice& display,
                                                std::string& problem) {
    if (!display.x11) {
        problem = "no X display";
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(display.x11->connection.get(), &xcb_screensaver_id);
    if (!extension || !extension->present) {
        problem = "no MIT-SCREEN-SAVER extension on the X display " + display.scope;
        return nullptr;
    }
    return std::unique_ptr<IdleSource>(new X11IdleSource(display.x11));
}

X11IdleSource::X11IdleSource(std::shared_ptr<qt::X11Screen> x11) : x11_(std::move(x11)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
}

void X11IdleSource::watch(milliseconds idleTime) {
    idleTime_ = idleTime;
    check();
}

std::optional<milliseconds> X11IdleSource::sinceLastInput() {
    xcb_generic_error_t* error = nullptr;
    xcb_connection_t* connection = x11_->connection.get();
    xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
        connection, xcb_screensaver_query_info(connection, x11_->root), &error);
    std::free(error);
    if (!info) return std::nullopt;
    const milliseconds idle(info->ms_since_user_input);
    std::free(info);
    return idle;
}

void X11IdleSource::check() {
    const std::optional<milliseconds> idle = sinceLastInput();
    if (!idle) {
        if (onLost) onLost("the X display went away");
        return;
    }
    const Clock::time_point now = Clock::now();
    const Clock::time_point lastInput = now - *idle;
    bool reported = reportedInput_ && lastInput < *reportedInput_ + kClockSlack;
    if (!reported && *idle >= idleTime_ && now >= notBefore_) {
        if (qt::AnotherClientGrabsInput(x11_->connection.get(), x11_->root)) {
            timer_.start(kGrabPoll);
            return;
        }
        reportedInput_ = lastInput;
        reported = true;
        if (onIdle) onIdle();
    }
    if (reported) {
        timer_.start(std::min(kReturnPoll, idleTime_));
        return;
    }
    const auto untilIdle = std::max<Clock::duration>(idleTime_ - *idle, notBefore_ - now);
    timer_.start(std::chrono::ceil<milliseconds>(untilIdle));
}

void X11IdleSource::saverEnded(bool failed) {
    if (failed) {
        reportedInput_.reset();
        notBefore_ = Clock::now() + idleTime_;
    }
    check();
}

}  // namespace kiv::idle
