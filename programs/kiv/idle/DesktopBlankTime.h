#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kiv::idle {

// The desktop's own blank or lock after so much idleness, and where the user sets it.
struct DesktopBlank {
    std::string what;  // "GNOME blanks the screen"
    std::chrono::seconds after;
    std::string setting;  // where to make it later
};

// GNOME's and KDE Plasma's, read from their settings where that is cheap; nothing elsewhere, or
// where the desktop never blanks or locks by itself.
std::optional<DesktopBlank> DesktopBlankTime();

}  // namespace kiv::idle
