// kiv-dark.exe ARGUMENTS: kiv.scr run with ARGUMENTS, the console's display off from the
// moment its saver window is made, as when Windows starts the saver just as it turns the display
// off. Wine never tells a window of the display, so the notice is posted here, in the process,
// to come with the first messages the saver reads.

#include "ports/win32/WinApi.h"

#include <shellapi.h>

#include <string>

#include "DisplayStateNotice.h"
#include "programs/kiv-scr/RunKiv.h"
#include "ports/win32/Utf16.h"

namespace {

const DisplayStateNotice gDisplayOff = MakeDisplayStateNotice(0);

LRESULT CALLBACK PostDisplayOff(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
        if (std::wstring(name) == L"KivSaverWindow")
            PostMessageW(reinterpret_cast<HWND>(wParam), WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                         reinterpret_cast<LPARAM>(gDisplayOff.bytes));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2) return 2;
    SetWindowsHookExW(WH_CBT, PostDisplayOff, nullptr, GetCurrentThreadId());
    return kiv::win32::RunKiv(instance, kiv::win32::Utf8(argv[1]));
}
