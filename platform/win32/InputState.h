#pragma once

#include "platform/win32/WinApi.h"

#include <cstdint>

namespace kiv {

// Shift state as the form handlers take it: 1 Shift, 2 Ctrl, 4 Alt, read at the time of the
// message.
std::int16_t ShiftState();

// Mouse buttons held, from a mouse message's wParam: 1 left, 2 right, 4 middle.
std::int16_t ButtonState(WPARAM wParam);

}  // namespace kiv
