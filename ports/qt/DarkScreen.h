#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ports/qt/DarknessSource.h"

namespace kiv::qt {

// Whether the screen is dark, by every source this session offers: the X server's own screen
// saver and DPMS on X11, GNOME's power saving on X11 and Wayland. Where none is offered the
// screen is never dark. (A Wayland compositor says it by no longer showing the window, which
// the saver window sees itself.)
class DarkScreen {
  public:
    DarkScreen();
    // For a test: these sources alone.
    explicit DarkScreen(std::vector<std::unique_ptr<DarknessSource>> sources);

    bool dark() const;
    // Runs when dark() may have changed.
    std::function<void()> onChanged;

  private:
    std::vector<std::unique_ptr<DarknessSource>> sources_;
};

}  // namespace kiv::qt
