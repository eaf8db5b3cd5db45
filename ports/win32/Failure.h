#pragma once

#include <functional>
#include <string>

namespace kiv::win32 {

// Ends the program because a Win32 call it cannot go on without failed; `call` names it. The
// end set by SetFailureEnd takes it from there with the reason in one line; without one, the
// line goes to standard error and the process exits with status 1.
[[noreturn]] void Fail(const char* call);

// Who ends the program on a failure: the surface, which first puts back what the run changed.
void SetFailureEnd(std::function<void(const std::string& reason)> end);

// Writes one line to standard error; false when there is none, as for a program Windows
// starts without a console.
bool WriteErrorLine(const std::string& text);

}  // namespace kiv::win32
