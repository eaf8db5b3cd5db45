#pragma once

#include "ports/linux/AudienceSource.h"

namespace kiv::wayland {

// The keyboard gone from the saver's surfaces to another program's (a locker's input inhibitor
// or session lock), or, for windows, their activation gone to another's: the screen is taken.
class KeyboardFocusSource final : public desktop::AudienceSource {
  public:
    void keyboardTaken() { report(desktop::Sight::Taken); }
};

}  // namespace kiv::wayland
