#pragma once

#include <chrono>
#include <functional>

namespace kiv::idle {

// Where the idle watcher learns that the user has left: the desktop's own idle time.
// A source reports each stretch of idleness once: after the idle time set by watch(), and then
// not again until the user has been active and idle that long once more.
class IdleSource {
  public:
    virtual ~IdleSource() = default;

    // Starts watching; onIdle runs on the event loop's thread for each stretch of idleness.
    virtual void watch(std::chrono::milliseconds idleTime) = 0;
    // Whether a program has asked the session for no screen saver just now.
    virtual bool idleInhibited() { return false; }
    // The saver the watcher started has ended: most likely on the user's input; `failed` when it
    // could not show.
    virtual void saverEnded(bool /*failed*/) {}

    std::function<void()> onIdle;
    // The source itself is gone (the compositor, the X server, the bus): the session is over.
    std::function<void(const char* what)> onLost;
};

}  // namespace kiv::idle
