#pragma once

#include "ports/win32/WinApi.h"

#include <string>

namespace kiv::win32 {

// kiv.scr's whole run with the argument text given: the program's start, then its messages
// until it ends. Returns its exit status.
int RunKiv(HINSTANCE instance, const std::string& arguments);

}  // namespace kiv::win32
