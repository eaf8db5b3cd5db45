#include "ports/win32/DisplayWatch.h"

#include <cstddef>
#include <cstring>

namespace kiv::win32 {
namespace {

// GUID_CONSOLE_DISPLAY_STATE's values.
constexpr DWORD kDisplayOff = 0;

}  // namespace

// A refusal only costs the news: the saver goes on as if the display never went off.
DisplayWatch::DisplayWatch(HWND window)
    : registration_(RegisterPowerSettingNotification(window, &GUID_CONSOLE_DISPLAY_STATE,
                                                     DEVICE_NOTIFY_WINDOW_HANDLE)) {}

// A refusal leaves nothing to undo: Windows drops a process's registrations as it ends.
DisplayWatch::~DisplayWatch() {
    if (registration_) UnregisterPowerSettingNotification(registration_);
}

bool DisplayWatch::follow(WPARAM wParam, LPARAM lParam) {
    if (wParam != PBT_POWERSETTINGCHANGE) return false;
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
    if (!setting || setting->PowerSetting != GUID_CONSOLE_DISPLAY_STATE ||
        setting->DataLength != sizeof(DWORD))
        return false;
    DWORD state = 0;  // Data runs on past the structure's one byte
    std::memcpy(&state,
                reinterpret_cast<const BYTE*>(setting) + offsetof(POWERBROADCAST_SETTING, Data),
                sizeof state);
    const bool wasOff = off_;
    off_ = state == kDisplayOff;  // on (1) and dimmed (2) are both seen
    return wasOff && !off_;
}

}  // namespace kiv::win32
