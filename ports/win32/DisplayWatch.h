#pragma once

#include "ports/win32/WinApi.h"

namespace kiv::win32 {

// Whether the display a window is on can be seen: Windows tells a window that asks when the
// console's display goes off, dims or comes on again. Where it never tells (Wine), or refuses
// to, the display counts as on for good.
class DisplayWatch {
  public:
    explicit DisplayWatch(HWND window);
    // No more news of the display.
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    bool displayOff() const { return off_; }

    // Follows a WM_POWERBROADCAST; true when it says the display came back from off.
    bool follow(WPARAM wParam, LPARAM lParam);

  private:
    HPOWERNOTIFY registration_;
    bool off_ = false;
};

}  // namespace kiv::win32
