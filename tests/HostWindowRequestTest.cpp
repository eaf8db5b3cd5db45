// Which window a screen-saver host asks the Linux program to draw in.

#include <gtest/gtest.h>

#include "ports/qt/HostWindowRequest.h"

namespace kiv::qt::testing {
namespace {

using Kind = HostWindowRequest::Kind;

// One row holds the arguments and the variable's value. Null means unset, which differs from an
// empty string. It also holds the expected kind and, for Kind::Window only, the expected window
// number.
struct HostCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* environment;  // XSCREENSAVER_WINDOW, or null when unset
    Kind kind;
    std::uint32_t window;
    // Printing only the name means a failing parameter is reported by its label rather than by a
    // byte dump of the struct.
    friend void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }
};

class HostWindowArguments : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostWindowArguments, NameTheWindowToDrawIn) {
    const HostCase& c = GetParam();
    const HostWindowRequest request = RequestedHostWindow(c.arguments, c.environment);
    EXPECT_EQ(request.kind, c.kind);
    // The window field is compared only for Kind::Window rows. For None and Malformed rows it is
    // not checked.
    if (c.kind == Kind::Window) {
        EXPECT_EQ(request.window, c.window);
    }
}

// The variable is used only after -root or --root, and -window-id takes precedence over it.
// Numbers may be decimal or 0x hex. Zero, 0x100000000 (one past 32 bits), trailing characters, a
// bare 0x, a missing value or a non-numeric variable give Malformed. -root with an unset or empty
// variable gives None, and so does an argument list without -root or -window-id.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostWindowArguments,
    ::testing::Values(
        HostCase{"SaverSwitchHasNoHost", {"/s"}, nullptr, Kind::None, 0},
        HostCase{"NoArguments", {}, "0x400007", Kind::None, 0},
        HostCase{"EnvironmentAloneIsNotARequest", {"/s"}, "0x400007", Kind::None, 0},
        HostCase{"RootWithTheDaemonsWindow", {"-root"}, "0x400007", Kind::Window, 0x400007},
        HostCase{"DoubleDashRoot", {"--root"}, "4194311", Kind::Window, 4194311},
        HostCase{"RootWithoutAWindowIsFullScreen", {"-root"}, nullptr, Kind::None, 0},
        HostCase{"RootWithAnEmptyVariable", {"-root"}, "", Kind::None, 0},
        HostCase{"WindowIdDecimal", {"-window-id", "1234"}, nullptr, Kind::Window, 1234},
        HostCase{"WindowIdHex", {"--window-id", "0xABC"}, nullptr, Kind::Window, 0xABC},
        HostCase{
            "WindowIdWinsOverTheVariable", {"-root", "-window-id", "9"}, "0x7", Kind::Window, 9},
        HostCase{"WindowIdMissing", {"-window-id"}, nullptr, Kind::Malformed, 0},
        HostCase{"WindowIdNotANumber", {"-window-id", "main"}, nullptr, Kind::Malformed, 0},
        HostCase{"WindowIdTrailingJunk", {"-window-id", "12x"}, nullptr, Kind::Malformed, 0},
        HostCase{"WindowIdZero", {"-window-id", "0"}, nullptr, Kind::Malformed, 0},
        HostCase{"WindowIdTooLarge", {"-window-id", "0x100000000"}, nullptr, Kind::Malformed, 0},
        HostCase{"BareHexPrefix", {"-window-id", "0x"}, nullptr, Kind::Malformed, 0},
        HostCase{"MalformedVariable", {"-root"}, "window", Kind::Malformed, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace kiv::qt::testing
