#include "ports/win32/FailureReason.h"

#include <algorithm>
#include <array>

namespace kiv::win32 {
namespace {

// Of the calls the program ends on, those documented to set the last error when they fail.
constexpr std::array<std::string_view, 3> kCallsThatSetTheLastError = {
    "CreateWindowExW", "MsgWaitForMultipleObjectsEx", "RegisterClassExW"};

bool SetsTheLastError(std::string_view call) {
    return std::ranges::find(kCallsThatSetTheLastError, call) != kCallsThatSetTheLastError.end();
}

}  // namespace

std::string FailureReason(std::string_view call, std::uint32_t lastError) {
    std::string reason = std::string(call) + " failed";
    if (SetsTheLastError(call)) reason += ", error " + std::to_string(lastError);
    return reason;
}

}  // namespace kiv::win32
