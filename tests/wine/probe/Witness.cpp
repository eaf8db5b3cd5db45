// kiv-witness.exe: an ordinary window, named "kiv-witness", of the program the user last worked
// in, for the Wine tests to see what reaches it from under the saver. It prints every key
// message it receives ("key MESSAGE VIRTUAL-KEY") and every close request ("close"), one a line
// as they come, and ends once its window is gone. Keys work on it as on any window: Alt+F4
// closes it.

#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK WitnessProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            std::printf("key 0x%04x 0x%02x\n", message, static_cast<unsigned>(wParam));
            break;
        case WM_CLOSE:
            std::printf("close\n");
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WitnessProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"KivWitness";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window =
        CreateWindowExW(0, L"KivWitness", L"kiv-witness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                        300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    SetForegroundWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        std::fflush(stdout);  // the test reads what came while the witness runs
    }
    return 0;
}
