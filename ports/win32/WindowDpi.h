#pragma once

#include "ports/win32/WinApi.h"

namespace kiv::win32 {

// The dots per inch Windows gives windows and frames, through the per-monitor functions of
// Windows 10 where they exist and the system-wide ones of older Windows elsewhere, so that
// kiv.scr still starts on Windows 7.

// The DPI the screen's device context reports: the system DPI, one for every monitor.
int SystemDpi();

// The DPI of the monitor the window is on.
int DpiOfWindow(HWND window);

// Grows a client rectangle to the window rectangle that holds it, with a frame drawn for the
// given DPI.
void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);

// The non-client metrics, message font included, for the given DPI.
NONCLIENTMETRICSW NonClientMetricsForDpi(int dpi);

}  // namespace kiv::win32
