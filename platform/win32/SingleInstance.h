#pragma once

namespace kiv::win32 {

// One Kiv per session: a named mutex in the session's namespace, which Windows releases when
// its owner ends, however it ends.
class SingleInstance {
  public:
    // True when another instance holds the mutex; otherwise this one takes it for good.
    bool anotherRuns();

  private:
    void* mutex_ = nullptr;  // never closed: held until the process ends
};

}  // namespace kiv::win32
