#pragma once

#include "ports/win32/WinApi.h"

namespace kiv::win32 {

// Whether the user has left the session: Windows tells a window that asks when the session is
// locked or its console or remote connection goes. The saver then ends, so that it never
// stands between the user and the lock screen. Where Windows refuses to tell, the saver runs
// as if the session never changed.
class SessionWatch {
  public:
    explicit SessionWatch(HWND window);
    // No more news of the session; before the window goes, as Windows asks.
    ~SessionWatch();
    SessionWatch(const SessionWatch&) = delete;
    SessionWatch& operator=(const SessionWatch&) = delete;

    // Whether a WM_WTSSESSION_CHANGE's code says the user has left: a lock or a disconnection.
    static bool userLeft(WPARAM change);

  private:
    HWND window_;
    bool registered_;
};

}  // namespace kiv::win32
