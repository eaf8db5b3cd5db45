// The line a failed Win32 call ends the Windows program with.

#include <gtest/gtest.h>

#include "ports/win32/FailureReason.h"

namespace kiv::win32::testing {
namespace {

// For the first three calls the expected reason ends with ", error N", even when N is 0. For the
// other five calls the number passed in is left out of the text entirely.
TEST(FailedCallReason, ShowsTheErrorNumberOnlyForACallThatSetsIt) {
    const struct {
        const char* call;
        std::uint32_t lastError;
        const char* reason;
    } cases[] = {
        {"CreateWindowExW", 1400, "CreateWindowExW failed, error 1400"},
        {"RegisterClassExW", 0, "RegisterClassExW failed, error 0"},
        {"MsgWaitForMultipleObjectsEx", 6, "MsgWaitForMultipleObjectsEx failed, error 6"},
        {"CreatePen", 1400, "CreatePen failed"},
        {"CreateCompatibleBitmap", 8, "CreateCompatibleBitmap failed"},
        {"CreateCompatibleDC", 8, "CreateCompatibleDC failed"},
        {"CreateFontIndirectW", 87, "CreateFontIndirectW failed"},
        {"GetDC", 1400, "GetDC failed"},
    };
    // The call name is added to the failure message so that a mismatch shows which row failed.
    for (const auto& c : cases) EXPECT_EQ(FailureReason(c.call, c.lastError), c.reason) << c.call;
}

}  // namespace
}  // namespace kiv::win32::testing
