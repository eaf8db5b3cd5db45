#pragma once

namespace kiv::win32 {

// One Kiv per session: a named mutex in the session's namespace. Nobody ever owns or waits on
// it; the lock is that the object exists, which it does while any Kiv holds a handle to it,
// and Windows closes those handles when their process ends, however it ends.
class SingleInstance {
  public:
    // True when the mutex exists already; otherwise this instance makes it and keeps it.
    bool anotherRuns();

  private:
    void* mutex_ = nullptr;  // never closed: the handle keeps the mutex until the process ends
};

}  // namespace kiv::win32
