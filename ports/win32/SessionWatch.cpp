#include "ports/win32/SessionWatch.h"

#include <wtsapi32.h>

namespace kiv::win32 {

// A refusal only costs the news: a lock then finds the saver still running, as before.
SessionWatch::SessionWatch(HWND window)
    : window_(window),
      registered_(WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION) != FALSE) {}

// A refusal leaves nothing to undo; a failed undo leaves nothing to do, as the window goes.
SessionWatch::~SessionWatch() {
    if (registered_) WTSUnRegisterSessionNotification(window_);
}

bool SessionWatch::userLeft(WPARAM change) {
    switch (change) {
        case WTS_SESSION_LOCK:
        case WTS_CONSOLE_DISCONNECT:
        case WTS_REMOTE_DISCONNECT:
            return true;
    }
    return false;
}

}  // namespace kiv::win32
