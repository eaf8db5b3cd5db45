#pragma once

#include <cstdint>

namespace kiv::desktop {

// The Windows virtual-key code that the form's KeyDown handler takes for a key, from the keysym
// the key gives (xkb's, which X11 and Wayland share); 0 for a key that has none.
std::int16_t VirtualKeyCode(std::uint32_t keysym);

// The form's shift mask: 1 = Shift, 2 = Ctrl, 4 = Alt.
std::int16_t ShiftMask(bool shift, bool control, bool alt);

}  // namespace kiv::desktop
