#pragma once

#include <functional>

namespace kiv::desktop {

// What one source says of the saver's screen. Ordered: where sources differ, the later holds.
enum class Sight {
    Seen,   // on screen, as far as this source knows
    Dark,   // blanked, asleep or hidden: nobody sees it, and it will be seen again
    Taken,  // locked, handed to another program or another session: the saver should end
};

// One way of learning who watches the saver's screen: the display server, the desktop's
// services, the compositor, or where the keyboard went.
class AudienceSource {
  public:
    virtual ~AudienceSource() = default;

    Sight sight() const { return sight_; }
    std::function<void()> onChanged;

  protected:
    void report(Sight sight) {
        if (sight == sight_) return;
        sight_ = sight;
        if (onChanged) onChanged();
    }

    // For a request rather than a state (a lock asked for): taken now, and no longer once told.
    void reportTakenOnce() {
        const Sight before = sight_;
        report(Sight::Taken);
        report(before);
    }

  private:
    Sight sight_ = Sight::Seen;
};

}  // namespace kiv::desktop
