#pragma once

#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ports/qt/DisplayChoice.h"
#include "programs/kiv/idle/IdleSource.h"

namespace kiv::idle {

// The X server's idle time, from the MIT-SCREEN-SAVER extension: the time since the last input
// event, which a program's reset of the server's screen saver (XResetScreenSaver, as
// `xdg-screensaver reset` does) also sets back. The server sends no event for it, so it is
// asked: once when the idle time may have run out, and, once it has, every little while to
// learn that the user is back. Idleness while another client holds a grab of the input (an open
// menu, a game) is reported only once the grab has gone, if the user is idle still.
class X11IdleSource final : public IdleSource {
  public:
    // Null, with the reason in `problem`, where the display is not X's or its server lacks the
    // extension.
    static std::unique_ptr<IdleSource> Open(const qt::DisplayChoice& display, std::string& problem);

    void watch(std::chrono::milliseconds idleTime) override;
    void saverEnded(bool failed) override;

  private:
    using Clock = std::chrono::steady_clock;

    explicit X11IdleSource(std::shared_ptr<qt::X11Screen> x11);
    std::optional<std::chrono::milliseconds> sinceLastInput();
    void check();

    std::shared_ptr<qt::X11Screen> x11_;
    QTimer timer_;
    std::chrono::milliseconds idleTime_{};
    // When the last input came before the stretch of idleness reported last.
    std::optional<Clock::time_point> reportedInput_;
    // A saver that could not show is tried again a whole idle time later, not before.
    Clock::time_point notBefore_{};
};

}  // namespace kiv::idle
