#pragma once

#include "ports/linux/AudienceSource.h"

namespace kiv::qt {

// A window shown but not exposed: the window system does not show it (on X11 an unmapped host,
// under Wayland, where only the dialog's Preview puts this window, the compositor's silence:
// Qt's word once frame callbacks stop, with the outputs asleep or a lock over it).
class UnexposedSource final : public desktop::AudienceSource {
  public:
    // The window's state after a show, a hide or an expose event. Hidden is no one's business:
    // the saver hides it only on its way out.
    void windowChanged(bool shown, bool exposed) {
        report(shown && !exposed ? desktop::Sight::Dark : desktop::Sight::Seen);
    }
};

}  // namespace kiv::qt
