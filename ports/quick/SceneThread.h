#pragma once

#include <QThread>
#include <functional>
#include <memory>

namespace kiv::quick {

// The saver's program on a thread of its own, for a host that owns the GUI thread's loop. The
// run ends the thread however it ends: by the program's end, which a surface signals by
// throwing, or by a failure, which must not take the host down with it.
class SceneThread {
  public:
    // Starts `run` on the new thread.
    explicit SceneThread(std::function<void()> run);
    // Waits for the run's end.
    ~SceneThread();

    // From any thread: a wait for events on the scene's thread returns.
    void wakeUp();
    // Waits until the run has ended.
    void join();
    bool finished() const;

  private:
    std::unique_ptr<QThread> thread_;
};

}  // namespace kiv::quick
