#pragma once

#include <string>
#include <string_view>

namespace kiv::win32 {

// What WinMain is handed as its command-line argument: the command line without the program's
// own name and the blanks that follow it. The name ends at the first blank or control character
// outside double quotes, so a quoted path may hold blanks; the rest stays as it is, quotes
// included. Plain C++, so that it is tested on every build machine.
std::wstring ArgumentText(std::wstring_view commandLine);

}  // namespace kiv::win32
