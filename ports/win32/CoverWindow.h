#pragma once

#include "ports/win32/WinApi.h"

#include "platform/common/MonitorLayout.h"
#include "ports/win32/SaverInput.h"

namespace kiv::win32 {

// A borderless, topmost, black window over one monitor that the scene does not play on.
// Input on it counts as input on the scene window.
class CoverWindow {
  public:
    CoverWindow(SaverInput& input, HINSTANCE instance, const MonitorArea& area);
    ~CoverWindow();
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;

    // Shown without taking the activation, which stays with the scene window and its keys.
    void showOverScreen();
    void hide();

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    SaverInput& input_;
    HWND hwnd_ = nullptr;
};

}  // namespace kiv::win32
