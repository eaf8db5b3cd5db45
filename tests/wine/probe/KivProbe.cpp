// kiv-probe.exe: what the Wine tests ask of Windows itself about a running kiv.scr.
//
//   window TITLE         prints the top-level window named TITLE: style bits, rectangles,
//                        whether it is the foreground window, and the caption of the control
//                        that has the keyboard focus
//   close TITLE          asks that window to close (WM_CLOSE), as its close box would
//   repaint TITLE        asks that window to paint all of itself again, as Windows would
//                        after another window covered it
//   children TITLE       prints its child windows in Z order (which is the tab order), one a
//                        line: tab-separated class, caption, rectangle in the client area
//                        (left, top, width, height), tab stop, default button
//   end-session TITLE    tells the window that the Windows session ends, as Windows would
//   take-focus [SECONDS] shows a window of its own in front and activates it, as another
//                        program taking over would, then closes it after SECONDS (2)
//   monitors             prints the monitors Windows lists, one a line: left, top, right,
//                        bottom, and whether it is the primary one
//   display-changed TITLE
//                        tells the window that the displays changed (WM_DISPLAYCHANGE), as
//                        Windows would after a monitor came or went
//   dpi-changed TITLE DPI
//                        tells the window that its monitor now has DPI dots per inch, as
//                        Windows would, suggesting its present rectangle moved 16 pixels right
//                        and down; prints that rectangle (left, top, right, bottom)
//   display-state TITLE STATE
//                        tells the window that the console's display is now STATE: 0 off,
//                        1 on, 2 dimmed, as Windows would to a window registered for it;
//                        waits up to 30 s for the window, so that it can be started before it
//   session-change TITLE CODE
//                        posts the window a change of its session (WM_WTSSESSION_CHANGE) with
//                        CODE, a WTS_ number: 7 locked, 8 unlocked, 2 console disconnected...,
//                        as Windows would to a window registered for it
//
// The probe is DPI-aware, so it reads every rectangle in device pixels, unscaled.
//
// Exit status 0 on success, 1 when the window is not there, 2 on a bad call.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DisplayStateNotice.h"

namespace {

std::string Narrow(const wchar_t* text) {
    char buffer[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    return buffer;
}

std::string FocusedCaption(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus)
        return "";
    wchar_t caption[256] = {};
    GetWindowTextW(info.hwndFocus, caption, 256);
    return Narrow(caption);
}

int Window(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf(
        "visible=%d popup=%d caption=%d sysmenu=%d thickframe=%d minimizebox=%d "
        "maximizebox=%d topmost=%d\n",
        (style & WS_VISIBLE) != 0, (style & WS_POPUP) != 0, (style & WS_CAPTION) == WS_CAPTION,
        (style & WS_SYSMENU) != 0, (style & WS_THICKFRAME) != 0, (style & WS_MINIMIZEBOX) != 0,
        (style & WS_MAXIMIZEBOX) != 0, (exStyle & WS_EX_TOPMOST) != 0);
    std::printf("frame=%ld,%ld,%ld,%ld client=%ld,%ld origin=%ld,%ld\n", frame.left, frame.top,
                frame.right, frame.bottom, client.right - client.left, client.bottom - client.top,
                origin.x, origin.y);
    std::printf("foreground=%d focus=%s\n", GetForegroundWindow() == window,
                FocusedCaption(window).c_str());
    return 0;
}

int Children(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = {}, caption[256] = {};
        GetClassNameW(child, className, 64);
        GetWindowTextW(child, caption, 256);
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        const bool isDefault =
            std::wstring(className) == L"Button" && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        std::printf("class=%s\tcaption=%s\trect=%ld,%ld,%ld,%ld\ttabstop=%d\tdefault=%d\n",
                    Narrow(className).c_str(), Narrow(caption).c_str(), rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, (style & WS_TABSTOP) != 0,
                    isDefault);
    }
    return 0;
}

int EndSession(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    // The window's process may end while it handles this: there is no answer to wait for.
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    return 0;
}

int Close(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int Repaint(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    return RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW) ? 0 : 1;
}

int TakeFocus(int seconds) {
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"kiv-probe", WS_POPUP | WS_VISIBLE, 10,
                                  10, 200, 100, nullptr, nullptr, nullptr, nullptr);
    if (!window) return 1;
    SetForegroundWindow(window);
    SetActiveWindow(window);
    const ULONGLONG until = GetTickCount64() + 1000ULL * seconds;
    while (GetTickCount64() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    DestroyWindow(window);
    return 0;
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    std::printf("monitor=%ld,%ld,%ld,%ld primary=%d\n", info.rcMonitor.left, info.rcMonitor.top,
                info.rcMonitor.right, info.rcMonitor.bottom,
                (info.dwFlags & MONITORINFOF_PRIMARY) != 0);
    return TRUE;
}

int Monitors() {
    return EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0) ? 0 : 1;
}

int DisplayChanged(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    HDC screen = GetDC(nullptr);
    const int bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(
               window, WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel),
               MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
               SMTO_ABORTIFHUNG, 5000, &answer)
               ? 0
               : 1;
}

// Sends the window a message whose lParam points at `size` bytes of `data`, put into the
// window's process, as Windows does for the messages it hands data by pointer.
bool SendWithData(HWND window, UINT message, WPARAM wParam, const void* data, SIZE_T size) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote && WriteProcessMemory(process, remote, data, size, nullptr);
    DWORD_PTR answer = 0;
    const bool sent =
        written && SendMessageTimeoutW(window, message, wParam, reinterpret_cast<LPARAM>(remote),
                                       SMTO_ABORTIFHUNG, 5000, &answer);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return sent;
}

int DpiChanged(const wchar_t* title, const wchar_t* dpiText) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    const int dpi = _wtoi(dpiText);
    if (dpi <= 0) return 2;
    RECT suggested{};
    GetWindowRect(window, &suggested);
    OffsetRect(&suggested, 16, 16);
    if (!SendWithData(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), &suggested, sizeof suggested))
        return 1;
    std::printf("suggested=%ld,%ld,%ld,%ld\n", suggested.left, suggested.top, suggested.right,
                suggested.bottom);
    return 0;
}

// The window named `title` as soon as it is made, within `seconds`.
HWND AwaitWindow(const wchar_t* title, int seconds) {
    const ULONGLONG until = GetTickCount64() + 1000ULL * seconds;
    HWND window = FindWindowW(nullptr, title);
    while (!window && GetTickCount64() < until) {
        Sleep(1);
        window = FindWindowW(nullptr, title);
    }
    return window;
}

// The notice Windows sends a window registered for the console display's state.
int DisplayState(const wchar_t* title, const wchar_t* stateText) {
    HWND window = AwaitWindow(title, 30);
    if (!window) return 1;
    const std::wstring text = stateText;
    if (text != L"0" && text != L"1" && text != L"2") return 2;
    const DisplayStateNotice notice = MakeDisplayStateNotice(static_cast<DWORD>(_wtoi(stateText)));
    return SendWithData(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, notice.bytes,
                        sizeof notice.bytes)
               ? 0
               : 1;
}

// The notice Windows posts a window registered for its session's changes; lParam is the
// session's id.
int SessionChange(const wchar_t* title, const wchar_t* codeText) {
    HWND window = FindWindowW(nullptr, title);
    if (!window) return 1;
    const int code = _wtoi(codeText);
    if (code <= 0) return 2;
    DWORD processId = 0, sessionId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (!ProcessIdToSessionId(processId, &sessionId)) return 1;
    return PostMessageW(window, WM_WTSSESSION_CHANGE, static_cast<WPARAM>(code), sessionId) ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetProcessDPIAware();
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"window" && argc == 3) return Window(argv[2]);
    if (command == L"close" && argc == 3) return Close(argv[2]);
    if (command == L"repaint" && argc == 3) return Repaint(argv[2]);
    if (command == L"children" && argc == 3) return Children(argv[2]);
    if (command == L"end-session" && argc == 3) return EndSession(argv[2]);
    if (command == L"take-focus" && argc <= 3) return TakeFocus(argc == 3 ? _wtoi(argv[2]) : 2);
    if (command == L"monitors" && argc == 2) return Monitors();
    if (command == L"display-changed" && argc == 3) return DisplayChanged(argv[2]);
    if (command == L"dpi-changed" && argc == 4) return DpiChanged(argv[2], argv[3]);
    if (command == L"display-state" && argc == 4) return DisplayState(argv[2], argv[3]);
    if (command == L"session-change" && argc == 4) return SessionChange(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: kiv-probe window TITLE | children TITLE | close TITLE | repaint TITLE | "
                 "end-session TITLE | take-focus [SECONDS] | monitors | display-changed TITLE | "
                 "dpi-changed TITLE DPI | display-state TITLE STATE | "
                 "session-change TITLE CODE\n");
    return 2;
}
