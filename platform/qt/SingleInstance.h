#pragma once

#include <string>

namespace kiv {

// One kiv per graphical session, or per host window when a screen-saver daemon gives each
// monitor a window of its own: a lock file in a directory that only the user can write
// ($XDG_RUNTIME_DIR, else /tmp/kiv-UID made 0700), held with flock, which the kernel releases
// however the process ends. Another user can neither take the lock nor plant one.
class SingleInstance {
  public:
    // `scope` names what one instance is allowed per, such as ":0" or ":0-window-0x400008".
    explicit SingleInstance(std::string scope) : scope_(std::move(scope)) {}

    // True when another instance holds the lock; otherwise this one takes it for good. Where
    // no safe directory can be had, says so on standard error and lets this one run.
    bool anotherRuns();

  private:
    std::string scope_;
    int file_ = -1;  // never closed: the lock lives until the process ends
};

// The scope of the instance lock: the X display without its screen number (":0.0" is ":0"),
// and the host window, if any.
std::string InstanceScope(const char* display, unsigned long hostWindow);

}  // namespace kiv
