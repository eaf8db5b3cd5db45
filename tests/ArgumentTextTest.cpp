// How the Windows program splits its argument text off the command line Windows gives it.

#include <gtest/gtest.h>

#include "ports/win32/ArgumentText.h"
#include "shell/mdlKiv.h"

namespace kiv::win32::testing {
namespace {

// One command line and the argument text expected from it; name labels the instance, and PrintTo
// puts it in gtest's failure output.
struct SplitCase {
    const char* name;
    std::wstring commandLine;
    std::wstring argumentText;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class ArgumentTextSplit : public ::testing::TestWithParam<SplitCase> {};

// The whole returned string is compared, so a single stray blank kept before the argument fails
// the case.
TEST_P(ArgumentTextSplit, DropsTheProgramNameAndTheBlanksAfterIt) {
    EXPECT_EQ(ArgumentText(GetParam().commandLine), GetParam().argumentText);
}

// The cases cover quoted and unquoted program paths, blanks and tabs after the name, switches with
// a window number, an unclosed quote that takes the rest, and an empty line; blanks inside or
// after the argument are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentTextSplit,
    ::testing::Values(SplitCase{"QuotedPathWithBlanks", LR"("C:\Program Files\Kiv\kiv.scr" /s)",
                                L"/s"},
                      SplitCase{"UnquotedPath", LR"(C:\Windows\System32\kiv.scr /s)", L"/s"},
                      SplitCase{"NoArgument", LR"(C:\Windows\kiv.scr)", L""},
                      SplitCase{"QuotedNameOnly", LR"("C:\Windows\kiv.scr")", L""},
                      SplitCase{"TrailingBlanksOnly", L"kiv.scr   ", L""},
                      SplitCase{"SeveralBlanksAfterTheName", L"kiv.scr    /c", L"/c"},
                      SplitCase{"TabsAfterTheName", L"kiv.scr\t \t/a", L"/a"},
                      SplitCase{"ConfigureWithWindow", L"kiv.scr /c:1234", L"/c:1234"},
                      SplitCase{"PreviewWithWindow", L"kiv.scr /p 1234", L"/p 1234"},
                      SplitCase{"QuotedArgumentKeepsItsQuotes", L"kiv.scr \" /c\"", L"\" /c\""},
                      SplitCase{"BlanksInsideTheArgumentStay", L"kiv.scr /s  x  ", L"/s  x  "},
                      SplitCase{"QuoteInsideTheName", L"C:\\\"My Savers\"\\kiv.scr /p", L"/p"},
                      SplitCase{"UnclosedQuoteTakesTheRest", L"\"C:\\kiv.scr /s", L""},
                      SplitCase{"EmptyCommandLine", L"", L""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A quoted argument keeps its quote, so its key is a quote and a blank: the saver runs.
TEST(ArgumentTextSplit, QuotedSwitchIsNotTheConfigureSwitch) {
    // A quote followed by a blank matches none of /A, /C, /P or the empty key, so Main falls
    // through to its last branch.
    EXPECT_EQ(ModeKey("\" /c\""), "\" ");
}

}  // namespace
}  // namespace kiv::win32::testing
