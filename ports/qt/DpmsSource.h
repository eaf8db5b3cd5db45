#pragma once

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "ports/linux/AudienceSource.h"

namespace kiv::qt {

// DPMS on X11: dark while the monitors are in standby, suspended or off. The X server sends no
// word of it, so it is asked about once a second.
class DpmsSource final : public desktop::AudienceSource {
  public:
    // Whether the monitors are off now; nothing when that cannot be told.
    using Query = std::function<std::optional<bool>()>;

    static constexpr std::chrono::milliseconds kPollInterval{1000};

    // Null when the application is not on X11 or the server has no DPMS (Xvfb, Xorg's dummy
    // driver).
    static std::unique_ptr<DpmsSource> Open();
    // Asks `query` at once and then every `interval`.
    DpmsSource(Query query, std::chrono::milliseconds interval);

  private:
    void poll();

    Query query_;
    QTimer timer_;
};

}  // namespace kiv::qt
