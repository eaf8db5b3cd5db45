#pragma once

#include "platform/Surface.h"
#include "platform/User32.h"

namespace kiv {

// The saver window's run, as `kiv /s` loads it, on the surface given; returns, or throws, only
// as the surface ends the program.
void RunSaverWindow(Surface& surface, User32& user32);

}  // namespace kiv
