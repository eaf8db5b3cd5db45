#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace kiv::desktop {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop's thread: the handler only
// writes the signal's number to a socket pair, and a QSocketNotifier reads it at the next
// event dispatch (for the saver, its next yield). One per process.
class SignalWatch final : public QObject {
  public:
    explicit SignalWatch(std::function<void(int signal)> onSignal);
    ~SignalWatch() override;

  private:
    void readSignal();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kiv::desktop
