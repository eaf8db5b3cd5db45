#pragma once

// The plumbing each of the program's window classes shares.

#include "ports/win32/Failure.h"
#include "ports/win32/Resources.h"
#include "ports/win32/WinApi.h"

namespace kiv::win32 {

// The window procedure of a class whose windows are each owned by one Window object, passed
// as the creation parameter; messages go to its handle(hwnd, message, wParam, lParam).
template <typename Window>
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handle(hwnd, message, wParam, lParam);
}

// Registers a window class of the program's with its icon and the arrow pointer, unless it is
// registered already; the program cannot go on without it.
template <typename Window>
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, UINT style, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, name, &windowClass)) return;
    windowClass.style = style;
    windowClass.lpfnWndProc = WindowProcedure<Window>;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass)) Fail("RegisterClassExW");
}

// Ends the routing before the owner goes, then destroys the window.
inline void DestroyOwnedWindow(HWND hwnd) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

}  // namespace kiv::win32
