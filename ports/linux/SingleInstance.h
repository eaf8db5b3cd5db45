#pragma once

#include <string>

namespace kiv::desktop {

// One kiv per graphical session, or per host window when a screen-saver daemon gives each
// monitor a window of its own: a lock file in a directory that only the user can write
// ($XDG_RUNTIME_DIR, else /tmp/kiv-UID made 0700), held with flock, which the kernel releases
// however the process ends. Another user can neither take the lock nor plant one.
class SingleInstance {
  public:
    // `scope` names what one instance is allowed per, such as ":0" or ":0-window-0x400008".
    explicit SingleInstance(std::string scope) : scope_(std::move(scope)) {}

    // True when another instance holds the lock; otherwise this one takes it until release()
    // or the end of the process. Where no safe directory can be had, says so on standard error
    // and lets this one run.
    bool anotherRuns();

    // From now on, a process that ends without release() leaves no lock file either: a child
    // that holds the lock with it removes the file once it is gone. For a process that Qt's
    // Wayland plugin may end, with _exit, when the compositor goes. To be called while the
    // process has one thread, once it holds the lock.
    void cleanUpAfterAnyEnd();

    // Removes the lock file while still holding it, then lets go, so that no lock file is left
    // behind. Does nothing when this instance holds no lock.
    void release();

  private:
    void stopCleaner();

    std::string scope_;
    std::string path_;
    int file_ = -1;
    int cleanerPipe_ = -1;  // whose closing, on any end of ours, wakes the cleaner
    int cleaner_ = -1;      // the child's process ID
};

// An X display as one name however it is spelt: without its screen number (":0.1" is ":0")
// and without the "unix" host of a local connection ("unix:0" is ":0").
std::string X11DisplayScope(const std::string& display);

// A Wayland display as the compositor's socket: a name within the runtime directory
// ("wayland-1", also when spelt as its full path there), else the socket's full path.
std::string WaylandDisplayScope(const std::string& socketPath, const std::string& runtimeDir);

}  // namespace kiv::desktop
