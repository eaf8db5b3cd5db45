#pragma once

#include <chrono>

#include "ports/linux/Canvas.h"

namespace kiv::desktop {

// A window system that never maps, configures or exposes the saver's window must not hang the
// saver: the longest it is waited for.
inline constexpr std::chrono::milliseconds kWindowSystemPatience{2000};

// The saver window as its surface draws on it and yields to it, whichever Linux backend shows it.
class ShownSaver {
  public:
    virtual Canvas& picture() = 0;
    // Puts what was drawn since the last presentation on its way to the screen.
    virtual void present() = 0;
    // Shown, but seen by nobody.
    virtual bool unseen() const = 0;
    // How many input events have reached the form's handlers.
    virtual int inputCount() const = 0;
    // Whether a key pressed over the saver's windows is still down.
    virtual bool keysHeld() const = 0;

  protected:
    ~ShownSaver() = default;
};

}  // namespace kiv::desktop
