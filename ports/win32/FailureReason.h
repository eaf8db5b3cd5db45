#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kiv::win32 {

// What the one line a failed Win32 call leaves says: the call's name, and the last-error
// number it set when it is one of the calls that set it. The GDI calls do not: whatever
// GetLastError gives after them is some earlier call's. Plain C++, so that it is tested on
// every build machine.
std::string FailureReason(std::string_view call, std::uint32_t lastError);

}  // namespace kiv::win32
