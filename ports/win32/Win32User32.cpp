/*
 * Each User32 member calls the global user32 function of the same name, with the same arguments,
 * and returns its result.
 */
#include "ports/win32/Win32User32.h"

#include "ports/win32/WinApi.h"

namespace kiv::win32 {

int Win32User32::ShowCursor(int bShow) {
    return ::ShowCursor(bShow);
}

int Win32User32::SystemParametersInfoA(std::uint32_t uiAction, std::uint32_t uiParam, void* pvParam,
                                       std::uint32_t fWinIni) {
    return ::SystemParametersInfoA(uiAction, uiParam, pvParam, fWinIni);
}

}  // namespace kiv::win32
