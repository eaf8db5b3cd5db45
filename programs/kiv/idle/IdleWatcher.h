#pragma once

#include <QProcess>
#include <chrono>
#include <string>

#include "ports/linux/Audience.h"
#include "programs/kiv/idle/IdleSource.h"

namespace kiv::idle {

// Starts the saver, this same program with /s, each time the source reports the user idle,
// unless a saver of ours still runs, something has asked the session for no screen saver, or
// nobody would see it: the desktop has blanked or locked the screen, been asked to lock it
// while the user was away, or the session is not the active one. The next chance comes after
// the user's return and a whole idle time more.
// It takes no inhibitor of its own, so the desktop's lock and screen-off keep their times.
class IdleWatcher {
  public:
    // `program`: this same program, which the saver runs as.
    IdleWatcher(IdleSource& source, std::chrono::milliseconds idleTime, const std::string& program);
    // Ends a saver that still runs, as a signal to it would, and waits for it.
    ~IdleWatcher();

  private:
    void startSaver();

    IdleSource& source_;
    const std::chrono::milliseconds idleTime_;
    desktop::Audience audience_;
    QProcess saver_;
};

}  // namespace kiv::idle
