#include "ports/win32/SaverInput.h"

#include <windowsx.h>

#include "ports/win32/SessionWatch.h"

namespace kiv::win32 {
namespace {

bool Down(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

// Shift state as the form handlers take it: 1 Shift, 2 Ctrl, 4 Alt, read at the time of the
// message.
std::int16_t ShiftState() {
    return static_cast<std::int16_t>((Down(VK_SHIFT) ? 1 : 0) | (Down(VK_CONTROL) ? 2 : 0) |
                                     (Down(VK_MENU) ? 4 : 0));
}

// Mouse buttons held, from a mouse message's wParam: 1 left, 2 right, 4 middle.
std::int16_t ButtonState(WPARAM wParam) {
    return static_cast<std::int16_t>(((wParam & MK_LBUTTON) ? 1 : 0) |
                                     ((wParam & MK_RBUTTON) ? 2 : 0) |
                                     ((wParam & MK_MBUTTON) ? 4 : 0));
}

}  // namespace

void SaverInput::setScene(HWND scene, DpiScale scale) {
    scene_ = scene;
    scale_ = scale;
}

bool SaverInput::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_MOUSEMOVE:
            mouseMove(window, wParam, lParam);
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
        case WM_MOUSEWHEEL:  // a turn of the wheel is a touch of the mouse like any button
        case WM_MOUSEHWHEEL:
            surface_.events().Click(ObjectId::frmKiv);
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:  // Alt and F10 alone, and every key held with Alt: no Alt+F4 close
            keyDown(wParam, lParam);
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:  // no system menu to open
            held_.release(static_cast<std::uint32_t>(wParam));
            return true;
        case WM_SYSCHAR:
            return true;
        case WM_SYSCOMMAND:
            // Windows must not start a screen saver over this one.
            return (wParam & 0xFFF0) == SC_SCREENSAVE;
        case WM_ACTIVATEAPP:
            // Only sent when activation leaves for another program's window, never between
            // the run's own windows.
            if (!wParam) unload();
            return true;
        case WM_WTSSESSION_CHANGE:
            // Only the scene window registers for it: the lock screen must find no saver in
            // front of it.
            if (SessionWatch::userLeft(wParam)) unload();
            return true;
        case WM_QUERYENDSESSION:
            result = TRUE;
            return true;
        case WM_ENDSESSION:
            if (wParam) unload();
            return true;
        case WM_CLOSE:
            unload();
            return true;
    }
    return false;
}

void SaverInput::mouseMove(HWND window, WPARAM wParam, LPARAM lParam) const {
    POINT position{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (window != scene_) MapWindowPoints(window, scene_, &position, 1);
    surface_.events().MouseMove(FormId::frmKiv, ButtonState(wParam), ShiftState(),
                                scale_.toLogical(position.x), scale_.toLogical(position.y));
}

void SaverInput::keyDown(WPARAM virtualKey, LPARAM lParam) {
    constexpr LPARAM kWasDown = 1 << 30;  // an auto-repeat
    if (!(lParam & kWasDown)) held_.press(static_cast<std::uint32_t>(virtualKey));
    surface_.events().KeyDown(FormId::frmKiv, static_cast<std::int16_t>(virtualKey), ShiftState());
}

// Whatever takes the run's windows away takes the form's unload, so the pointer and the
// screen-saver switch are put back.
void SaverInput::unload() const {
    surface_.runUnloadHandler(FormId::frmKiv);
}

}  // namespace kiv::win32
