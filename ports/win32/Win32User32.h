/*
 * The Windows implementation of the User32 interface, which RunKiv hands to Program together with
 * the Win32 surface.
 */
#pragma once

#include "platform/User32.h"

namespace kiv::win32 {

// The real user32 calls.
class Win32User32 final : public User32 {
  public:
    int ShowCursor(int bShow) override;
    int SystemParametersInfoA(std::uint32_t uiAction, std::uint32_t uiParam, void* pvParam,
                              std::uint32_t fWinIni) override;
};

}  // namespace kiv::win32
