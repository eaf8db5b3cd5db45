// kiv.scr: the screen saver as Windows starts it (/s, /c, /p, /a).

#include "ports/win32/WinApi.h"

#include "ports/win32/ArgumentText.h"
#include "ports/win32/Utf16.h"
#include "programs/kiv-scr/RunKiv.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The argument text is split off the full command line rather than taken from wWinMain's
    // own argument, so that the one rule is the tested one.
    const std::string arguments = kiv::win32::Utf8(kiv::win32::ArgumentText(GetCommandLineW()));
    return kiv::win32::RunKiv(instance, arguments);
}
