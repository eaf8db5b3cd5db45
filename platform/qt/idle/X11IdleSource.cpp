/*
 * Reports idleness from the X server's MIT-SCREEN-SAVER extension. Open connects to DISPLAY and
 * finds the root window of its screen; watch stores the idle time and runs the first check. Each
 * check asks the server how long it has been since the last input, calls onIdle once per stretch
 * of idleness, and rearms a single-shot timer for the next look. A failed query is taken to mean
 * the display is gone.
 */
#include "platform/qt/idle/X11IdleSource.h"

#include <xcb/screensaver.h>

#include <algorithm>
#include <cstdlib>

namespace kiv::qt {
namespace {

using std::chrono::milliseconds;

// How often the user's return is looked for once idleness has been reported: a few times a
// minute, or at the idle time where that is shorter.
constexpr milliseconds kReturnPoll{15000};
// Within this the server's and our clocks agree on when the last input came.
constexpr milliseconds kClockSlack{500};

}  // namespace

std::unique_ptr<X11IdleSource> X11IdleSource::Open(std::string& problem) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        problem = "no X display (DISPLAY is not set)";
        return nullptr;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        problem = std::string("no X display at DISPLAY=") + display;
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) {
        xcb_disconnect(connection);
        problem = std::string("no MIT-SCREEN-SAVER extension on the X display ") + display;
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps from the first root screenNumber times. A screen number past the last one leaves rem
    // at zero.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        problem = std::string("no such screen on the X display ") + display;
        return nullptr;
    }
    return std::unique_ptr<X11IdleSource>(new X11IdleSource(connection, screens.data->root));
}

X11IdleSource::X11IdleSource(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
}

X11IdleSource::~X11IdleSource() {
    xcb_disconnect(connection_);
}

void X11IdleSource::watch(milliseconds idleTime) {
    idleTime_ = idleTime;
    check();
}

std::optional<milliseconds> X11IdleSource::sinceLastInput() {
    xcb_generic_error_t* error = nullptr;
    xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
        connection_, xcb_screensaver_query_info(connection_, root_), &error);
    // Only the reply matters: any error is freed, and a missing reply stands for a lost
    // connection.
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
    // Places the last input on our own clock, so one stretch of idleness keeps the same time
    // across checks.
    const Clock::time_point lastInput = Clock::now() - *idle;
    // Counts as reported when this stretch's last input matches the one already reported, within
    // the slack. New input moves lastInput later and ends the match.
    bool reported = reportedInput_ && lastInput < *reportedInput_ + kClockSlack;
    if (!reported && *idle >= idleTime_) {
        reportedInput_ = lastInput;
        reported = true;
        if (onIdle) onIdle();
    }
    // Before idleness is reported, the next look comes when the idle time would be reached: with a
    // 60 s idle time and 20 s idle, in 40 s. Once reported, it looks every 15 s, or every idle
    // time where that is shorter, to catch the user's return.
    timer_.start(reported ? std::min(kReturnPoll, idleTime_) : idleTime_ - *idle);
}

}  // namespace kiv::qt
