#include "ports/win32/Failure.h"

#include "ports/win32/WinApi.h"

#include <utility>

#include "ports/win32/FailureReason.h"

namespace kiv::win32 {
namespace {

std::function<void(const std::string&)>& FailureEnd() {
    static std::function<void(const std::string&)> end;
    return end;
}

}  // namespace

void Fail(const char* call) {
    // Read before anything else runs that may set it anew.
    const DWORD lastError = GetLastError();
    const std::string reason = FailureReason(call, lastError);
    // Taken, so that a failure on the way out ends at once.
    if (auto end = std::exchange(FailureEnd(), nullptr))
        end(reason);
    else
        WriteErrorLine(reason);
    ExitProcess(1);
}

void SetFailureEnd(std::function<void(const std::string& reason)> end) {
    FailureEnd() = std::move(end);
}

bool WriteErrorLine(const std::string& text) {
    const std::string line = "kiv: " + text + "\n";
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    return error && error != INVALID_HANDLE_VALUE &&
           WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace kiv::win32
