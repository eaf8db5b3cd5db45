/*
 * Builds the shift and button masks for the form handlers from Windows' key state and from a mouse
 * message's flags.
 */
#include "platform/win32/InputState.h"

namespace kiv {
namespace {

bool Down(int virtualKey) {
    // GetKeyState sets the high bit, which makes the value negative, while the key is down, as of
    // the message being handled.
    return GetKeyState(virtualKey) < 0;
}

}  // namespace

std::int16_t ShiftState() {
    return static_cast<std::int16_t>((Down(VK_SHIFT) ? 1 : 0) | (Down(VK_CONTROL) ? 2 : 0) |
                                     (Down(VK_MENU) ? 4 : 0));
}

std::int16_t ButtonState(WPARAM wParam) {
    return static_cast<std::int16_t>(((wParam & MK_LBUTTON) ? 1 : 0) |
                                     ((wParam & MK_RBUTTON) ? 2 : 0) |
                                     ((wParam & MK_MBUTTON) ? 4 : 0));
}

}  // namespace kiv
