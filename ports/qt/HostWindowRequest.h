#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::qt {

// An X window's ID, as the protocol has it: 32 bits.
using X11WindowId = std::uint32_t;

// The window a screen-saver host gives kiv to draw in, from the program's arguments (argv
// without the program name) and the environment: `-window-id ID` names it by hand, and the
// xscreensaver daemon passes `-root` (or `--root`) and names it in XSCREENSAVER_WINDOW.
// IDs are decimal or 0x-hexadecimal. Plain C++, so that it is tested without a display.
struct HostWindowRequest {
    enum class Kind { None, Window, Malformed };
    Kind kind = Kind::None;
    X11WindowId window = 0;
    std::string text{};  // what could not be read, for Malformed
};

HostWindowRequest RequestedHostWindow(const std::vector<std::string>& arguments,
                                      const char* xscreensaverWindow);

// The scope of the instance lock: the display, and the host window, if any.
std::string InstanceScope(const std::string& display, X11WindowId hostWindow);

}  // namespace kiv::qt
