#pragma once

#include <cstdint>

namespace kiv {

// SPI_GETSCREENSAVEACTIVE and SPI_SETSCREENSAVEACTIVE; <windows.h> holds those names as macros.
inline constexpr std::uint32_t kSpiGetScreenSaveActive = 16;
inline constexpr std::uint32_t kSpiSetScreenSaveActive = 17;

// The two user32 calls the saver makes, with their Windows signatures.
class User32 {
  public:
    virtual ~User32() = default;
    virtual int ShowCursor(int bShow) = 0;
    virtual int SystemParametersInfoA(std::uint32_t uiAction, std::uint32_t uiParam, void* pvParam,
                                      std::uint32_t fWinIni) = 0;
};

}  // namespace kiv
