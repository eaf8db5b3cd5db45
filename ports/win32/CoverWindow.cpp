/*
 * Registers a window class whose black background brush paints the whole window, and creates a
 * topmost tool popup over one monitor's area, passing itself as the creation data. Its handler
 * refuses activation on clicks and hands every other message to the shared SaverInput before the
 * default procedure.
 */
#include "ports/win32/CoverWindow.h"

#include "ports/win32/Failure.h"
#include "ports/win32/WindowClass.h"

namespace kiv::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KivCoverWindow";

}  // namespace

CoverWindow::CoverWindow(SaverInput& input, HINSTANCE instance, const MonitorArea& area)
    : input_(input) {
    // The background brush paints the whole window: there is nothing else to draw.
    RegisterWindowClass<CoverWindow>(instance, kClassName, 0,
                                     static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    hwnd_ =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, area.left,
                        area.top, area.width(), area.height(), nullptr, nullptr, instance, this);
    if (!hwnd_) Fail("CreateWindowExW");
}

CoverWindow::~CoverWindow() {
    DestroyOwnedWindow(hwnd_);
}

void CoverWindow::showOverScreen() {
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
}

void CoverWindow::hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

LRESULT CoverWindow::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // MA_NOACTIVATE keeps the scene window active, so its keys keep arriving.
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;  // the click still arrives
    LRESULT result = 0;
    // SaverInput decides whether a message is consumed and what it returns.
    if (input_.handle(hwnd, message, wParam, lParam, result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace kiv::win32
