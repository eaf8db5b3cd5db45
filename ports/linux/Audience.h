#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ports/linux/AudienceSource.h"

namespace kiv::desktop {

// Who watches the saver's screen, by every source the session offers: the saver waits while it
// is dark and ends once it is taken, and the idle watcher starts no saver on either. Where no
// source is offered the screen is always seen.
class Audience {
  public:
    using Clock = std::chrono::steady_clock;

    Audience() = default;
    explicit Audience(std::vector<std::unique_ptr<AudienceSource>> sources);

    void add(std::unique_ptr<AudienceSource> source);
    void add(std::vector<std::unique_ptr<AudienceSource>> sources);

    // What the gravest source says.
    Sight sight() const;
    // Whether the screen is taken now, or was taken within the last `span`: a lock asked for
    // while the user was away holds for the rest of that absence.
    bool takenWithin(Clock::duration span) const;

    // Runs when sight() may have changed, and for each moment's taking.
    std::function<void()> onChanged;

  private:
    void sourceChanged();

    std::vector<std::unique_ptr<AudienceSource>> sources_;
    std::optional<Clock::time_point> lastTaken_;
    bool wasTaken_ = false;
};

// The sources the desktop's services offer whatever draws the saver, for the saver's own window
// and the idle watcher alike: those that tell of a dark screen (GNOME's power saving), and
// those that tell of a lock or a session taken (the screen-saver services of GNOME Shell, KDE
// Plasma and others, and logind).
std::vector<std::unique_ptr<AudienceSource>> DesktopDarkSources();
std::vector<std::unique_ptr<AudienceSource>> DesktopLockSources();

}  // namespace kiv::desktop
