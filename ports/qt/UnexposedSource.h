#pragma once

#include "ports/linux/AudienceSource.h"

namespace kiv::qt {

// A window shown but not exposed: the window system does not show it (on X11 an unmapped host,
// under Wayland, where only the dialog's Preview puts this window, the compositor's silence:
// Qt's word once frame callbacks stop, with the outputs asleep or a lock over it).
class UnexposedSource final : public desktop::AudienceSource {
  public:
    void follow(bool shownButNotExposed) {
        report(shownButNotExposed ? desktop::Sight::Dark : desktop::Sight::Seen);
    }
};

}  // namespace kiv::qt
