#pragma once

#include "ports/linux/AudienceSource.h"

namespace kiv::qt {

// A window shown but not exposed: the window system does not show it. On Wayland this is the
// compositor's silence, Qt's word once frame callbacks stop (outputs asleep, a lock over it).
class CompositorSilenceSource final : public desktop::AudienceSource {
  public:
    void follow(bool shownButNotExposed) {
        report(shownButNotExposed ? desktop::Sight::Dark : desktop::Sight::Seen);
    }
};

}  // namespace kiv::qt
