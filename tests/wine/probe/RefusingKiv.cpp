// kiv-refusing.exe CLASS N ARGUMENTS: kiv.scr run with ARGUMENTS, except that making the Nth
// window of the class CLASS fails, as it may when Windows runs short of resources, so that the
// Wine tests see how a failed call ends the program.

#include "ports/win32/WinApi.h"

#include <shellapi.h>

#include <string>

#include "ports/win32/Utf16.h"
#include "programs/kiv-scr/RunKiv.h"

namespace {

std::wstring gRefusedClass;
int gMadeBeforeRefusal = 0;

// A CBT hook refuses a window by answering its creation with a non-zero value.
LRESULT CALLBACK RefuseOne(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
        if (gRefusedClass == name && gMadeBeforeRefusal-- == 0) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 4) return 2;
    gRefusedClass = argv[1];
    gMadeBeforeRefusal = _wtoi(argv[2]) - 1;
    SetWindowsHookExW(WH_CBT, RefuseOne, nullptr, GetCurrentThreadId());
    return kiv::win32::RunKiv(instance, kiv::win32::Utf8(argv[3]));
}
