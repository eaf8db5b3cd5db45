/*
 * Runs the saver's popup window. The constructor registers the class and keeps the window's DC;
 * painting and presenting copy from the back buffer. The window procedure turns mouse, key and
 * click messages into the form's events. Losing activation, the end of the session and a close
 * request each unload the form.
 */
#include "platform/win32/SaverWindow.h"

#include <windowsx.h>

#include "platform/win32/InputState.h"
#include "platform/win32/WindowClass.h"

namespace kiv {
namespace {

constexpr wchar_t kClassName[] = L"KivSaverWindow";

}  // namespace

SaverWindow::SaverWindow(SurfaceEvents& events, BackBuffer& buffer, HINSTANCE instance, int width,
                         int height)
    : events_(events), buffer_(buffer) {
    RegisterWindowClass<SaverWindow>(instance, kClassName, CS_OWNDC,
                                     static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // WS_POPUP gives a window with no border or caption, and WS_EX_TOPMOST keeps it above ordinary
    // windows.
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"Kiv", WS_POPUP, 0, 0, width, height,
                            nullptr, nullptr, instance, this);
    dc_ = GetDC(hwnd_);
}

SaverWindow::~SaverWindow() {
    DestroyOwnedWindow(hwnd_);
}

void SaverWindow::show() {
    ShowWindow(hwnd_, SW_SHOW);
    // Takes the foreground and the focus so that key messages come to this window.
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    UpdateWindow(hwnd_);
}

void SaverWindow::hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

void SaverWindow::refresh() {
    // FALSE skips the background erase, since copying from the buffer covers the whole window
    // anyway.
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void SaverWindow::present(const RECT& area) {
    // An empty area, which takeDirty gives when nothing changed, copies nothing.
    if (IsRectEmpty(&area)) return;
    buffer_.copyTo(dc_, area);
}

void SaverWindow::paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    buffer_.copyTo(dc, paint.rcPaint);
    EndPaint(hwnd, &paint);
}

// Whatever takes the window away takes the form's unload, so the pointer and the screen-saver
// switch are put back.
void SaverWindow::unload() {
    std::int16_t cancel = 0;
    events_.Unload(FormId::frmKiv, cancel);
}

LRESULT SaverWindow::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the back buffer covers every pixel
        case WM_MOUSEMOVE:
            events_.MouseMove(FormId::frmKiv, ButtonState(wParam), ShiftState(),
                              static_cast<float>(GET_X_LPARAM(lParam)),
                              static_cast<float>(GET_Y_LPARAM(lParam)));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            // Any button counts as a click on the form, the extra X buttons included; no position
            // is passed.
            events_.Click(ObjectId::frmKiv);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:  // Alt and F10 alone, and every key held with Alt
            events_.KeyDown(FormId::frmKiv, static_cast<std::int16_t>(wParam), ShiftState());
            return 0;
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return 0;  // no system menu to open
        case WM_SYSCOMMAND:
            // Windows must not start a screen saver over this one.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE) return 0;
            break;
        case WM_ACTIVATEAPP:
            // wParam is zero when the application loses activation, for example when another
            // window is switched to, and the saver then unloads.
            if (!wParam) unload();
            return 0;
        case WM_QUERYENDSESSION:
            // Never holds up the end of the session; the unload comes with WM_ENDSESSION once the
            // session really ends.
            return TRUE;
        case WM_ENDSESSION:
            // wParam is true only when the session is actually ending.
            if (wParam) unload();
            return 0;
        case WM_CLOSE:
            unload();
            // Kept from DefWindowProc, which would destroy the window; the form's unload decides
            // what happens instead.
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace kiv
