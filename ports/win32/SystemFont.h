#pragma once

#include "ports/win32/WinApi.h"

namespace kiv::win32 {

// The user's message font, as dialogs and message boxes show it on a monitor of the given
// dots per inch.
HFONT CreateMessageFont(int dotsPerInch);

// The message font's face at a size in points, for a device of the given dots per inch.
HFONT CreateDefaultFaceFont(float points, int dotsPerInch);

}  // namespace kiv::win32
