// kiv-trace as a reviewer runs it: options, output format, streaming and errors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "programs/kiv-trace/TraceOptions.h"
#include "tests/RecordedProgram.h"
#include "tests/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// One named argument list for a parameterized case; `PrintTo` makes gtest show only the name when
// a case fails.
struct Call {
    const char* name;
    std::vector<std::string> arguments;
    friend void PrintTo(const Call& c, std::ostream* os) { *os << c.name; }
};

// `status` is -1 when the shell did not exit normally. `out` is filled only by `run`.
struct ToolResult {
    int status;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// `getline` drops each '\n', so a final newline adds no empty line, and empty text gives no lines
// at all.
std::vector<std::string> SplitLines(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Read in binary so the bytes can be compared exactly; a file that cannot be opened reads as an
// empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One word for the shell whatever it holds: inside single quotes only ' itself needs care.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    // Each ' closes the quote, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Each case gets its own folder for input files, the tool's stdout and its stderr, and the whole
// folder is removed afterwards.
class TraceTool : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = kiv::testing::MakeTemporaryFolder("kiv-trace-test-"); }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // The temporary stream is flushed and closed at the end of the statement, before the path is
    // handed back.
    fs::path file(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    // Runs the tool with its standard output sent on by `stdoutTo`, a redirection or a pipe;
    // the status is the tool's own, not the pipe's last command's.
    ToolResult runWithStdout(const std::vector<std::string>& args, const std::string& stdoutTo) {
        // stderr always goes to a file here, so its lines can be read back whatever `stdoutTo`
        // does with stdout.
        const fs::path err = dir_ / "stderr";
        // Appended piece by piece: g++ 12 at -O2 sees a false overlap (-Wrestrict) in
        // `literal + std::string` chains.
        std::string script = ShellWord(tool_.string());
        for (const std::string& arg : args) script.append(" ").append(ShellWord(arg));
        script.append(" 2>").append(ShellWord(err.string())).append(" ").append(stdoutTo);
        // `PIPESTATUS` exists only in bash, hence `bash -c`. Behind a "| head" pipe, `$?` would
        // give head's status instead of the tool's.
        script.append("; exit ${PIPESTATUS[0]}");
        // The whole script is quoted once more, so it reaches bash as a single argument of the
        // shell that `std::system` starts.
        const int status = std::system(("bash -c " + ShellWord(script)).c_str());
        // `out` stays empty here: behind a pipe there is no file to read it from.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, SplitLines(ReadText(err))};
    }

    ToolResult run(const std::vector<std::string>& args) {
        ToolResult result =
            runWithStdout(args, std::string(">").append(ShellWord(stdoutPath().string())));
        // The file is read only after the tool has exited, so it holds the complete output.
        result.out = SplitLines(ReadText(stdoutPath()));
        return result;
    }

    fs::path stdoutPath() const { return dir_ / "stdout"; }

    // A case may point this elsewhere before calling `run`, as the quoting case does.
    fs::path tool_ = KIV_TRACE_PATH;
    fs::path dir_;
};

// The draws times 1024 give the point coordinates shown in the circle lines: 0.09765625 gives 100
// and 0.390625 gives 400. Quitting at yield 3 stops after three "yield 1" lines, and the shutdown
// lines still follow.
TEST_F(TraceTool, PrintsTheRunFromLoadToEnd) {
    const fs::path draws = file("draws",
                                "0\n0\n0\n0\n0\n0\n"
                                "0.09765625\n0.09765625\n0.390625\n0.126953125\n"
                                "0.244140625\n0.390625\n0.25390625\n0.205078125\n");
    const ToolResult r =
        run({"--height", "1024", "--draws", draws.string(), "--quit-at-yield", "3"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty());
    EXPECT_THAT(
        r.out,
        ElementsAre("load frmKiv", "spi 16 0", "show", "spi 17 -1", "showcursor 0", "refresh",
                    "fore 14605946", "font 12", "font 20", "line 0 40 0 40", "print N= 4",
                    "font 12", "circle 100 100 3 65535", "circle 400 130 3 65535",
                    "circle 250 400 3 65535", "circle 260 210 3 65535", "yield 1",
                    "linec 100 100 400 130 255", "yield 1", "linec 100 100 250 400 255", "yield 1",
                    "clear", "hide", "unload frmKiv", "spi 17 -1", "showcursor -1", "end"));
}

// The trace depends only on the seed: equal seeds must match line for line and a different seed
// must differ.
TEST_F(TraceTool, SameSeedSameTrace) {
    const ToolResult a = run({"--seed", "42", "--quit-at-yield", "2000"});
    const ToolResult b = run({"--seed", "42", "--quit-at-yield", "2000"});
    const ToolResult c = run({"--seed", "43", "--quit-at-yield", "2000"});
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

// Nine significant digits are enough to bring a float back exactly, so 193.200012 shows the
// float's own rounding of the value instead of hiding it.
TEST_F(TraceTool, SinglesPrintWithNineSignificantDigits) {
    const fs::path draws = file("draws", "0\n0\n0\n0.3\n0.3\n0\n0.3\n0.3\n");
    const ToolResult r = run({"--draws", draws.string(), "--quit-at-yield", "1"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out[9], "line 193.200012 85 193.200012 85");
    EXPECT_EQ(r.out[12], "circle 307.200012 230.400009 3 65535");
}

// A blank and a ' in the folder, the tool's name and the draws file name all pass through
// `ShellWord`, and the copied tool must still run and read its input.
TEST_F(TraceTool, RunsFromAndReadsPathsWithBlanksAndQuotes) {
    const fs::path folder = dir_ / "build folder's copy";
    fs::create_directory(folder);
    tool_ = folder / "kiv trace";
    fs::copy_file(KIV_TRACE_PATH, tool_);
    const fs::path draws = file("draws 'one' two", "0.5\n");
    const ToolResult r = run({"--draws", draws.string(), "--quit-at-yield", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(r.out.back(), "end");
}

// `--help` wins even after a bad value such as "--width abc". The usage must reach stdout byte for
// byte as `TraceUsage` returns it, with an empty stderr.
TEST_F(TraceTool, HelpPrintsTheUsageAndSucceeds) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--width", "abc", "--seed", "1", "--help"}}) {
        const ToolResult r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.err.empty());
        EXPECT_EQ(ReadText(stdoutPath()), kiv::TraceUsage());
    }
    for (const char* option :
         {"--width PX", "--height PX", "--seed N", "--draws FILE", "--quit-at-yield K", "--help"})
        EXPECT_THAT(kiv::TraceUsage(), ::testing::HasSubstr(option));
}

// Consecutive yields are merged into one "yield N" line, so the N of all lines must add up to the
// yield the run quits at.
TEST_F(TraceTool, AVeryLongRunPrintsItsYieldsMerged) {
    // About eight scenes, as many as a sanitizer build runs in about a second.
    constexpr std::int64_t kQuitAtYield = 10'000'000;
    const ToolResult r = run({"--quit-at-yield", std::to_string(kQuitAtYield)});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty());
    std::int64_t yields = 0, scenes = 0;
    bool previousWasYield = false;
    for (const std::string& line : r.out) {
        // `rfind` from position 0 is a prefix test.
        const bool isYield = line.rfind("yield ", 0) == 0;
        EXPECT_FALSE(isYield && previousWasYield) << "two yield lines in a row";
        if (isYield) yields += std::stoll(line.substr(6));
        if (line == "clear") ++scenes;
        previousWasYield = isYield;
    }
    EXPECT_EQ(yields, kQuitAtYield);
    EXPECT_EQ(scenes, 8);  // a scene is about 1,276,600 yields of pause and its drawing
    ASSERT_GE(r.out.size(), 6u);
    // A quit run still ends with the full shutdown sequence after its last "clear".
    EXPECT_THAT(std::vector(r.out.end() - 6, r.out.end()),
                ElementsAre("clear", "hide", "unload frmKiv", "spi 17 -1", "showcursor -1", "end"));
}

// Reuses the `TraceTool` folder and runner with a `Call` as the parameter.
class TraceToolOutputErrors : public TraceTool, public ::testing::WithParamInterface<Call> {};

TEST_P(TraceToolOutputErrors, AFullDiskSaysOneLineAndExitsWithTwo) {
    // Every write to /dev/full fails with ENOSPC.
    const ToolResult r = runWithStdout(GetParam().arguments, ">/dev/full");
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_THAT(r.err[0], StartsWith("kiv-trace: "));
}

TEST_F(TraceTool, APipeClosedEarlySaysOneLineAndExitsWithTwo) {
    // The run stops at the first failed write: to its end it would take minutes.
    const ToolResult r = runWithStdout({"--quit-at-yield", "300000000"}, "| head -c 1 >/dev/null");
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_THAT(r.err[0], StartsWith("kiv-trace: "));
}

// A short run fails only at the final flush, a long one while it runs.
INSTANTIATE_TEST_SUITE_P(Calls, TraceToolOutputErrors,
                         ::testing::Values(Call{"ShortRun", {"--quit-at-yield", "3"}},
                                           Call{"LongRun", {"--quit-at-yield", "300000000"}},
                                           Call{"Help", {"--help"}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class TraceToolStreaming : public TraceTool,
                           public ::testing::WithParamInterface<std::vector<std::string>> {};

// The tool's stdout must equal, byte for byte, the lines `RecordedProgram` keeps in memory for the
// same parsed options, so writing as the run goes changes nothing in the output.
TEST_P(TraceToolStreaming, PrintsWhatAnInMemoryRecordingHolds) {
    const std::vector<std::string> args = GetParam();
    std::string error;
    const auto options = kiv::ParseTraceOptions(args, error);
    ASSERT_TRUE(options) << error;
    kiv::testing::RecordedProgram recorded(options->config);
    recorded.runSaver(options->quitAtYield);
    std::string expected;
    for (const std::string& line : recorded.lines()) expected += line + "\n";

    const ToolResult r = run(args);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(ReadText(stdoutPath()), expected);
}

// Runs into a second scene, one of them on an odd screen size.
INSTANTIATE_TEST_SUITE_P(
    Runs, TraceToolStreaming,
    ::testing::Values(std::vector<std::string>{"--seed", "1", "--quit-at-yield", "1500000"},
                      std::vector<std::string>{"--seed", "7", "--quit-at-yield", "1300000"},
                      std::vector<std::string>{"--seed", "42", "--width", "333", "--height", "777",
                                               "--quit-at-yield", "1500000"}),
    [](const auto& caseInfo) { return "Seed" + caseInfo.param[1]; });

class TraceToolErrors : public TraceTool, public ::testing::WithParamInterface<Call> {};

// The "@" words stand for paths inside this case's folder, which exists only once `SetUp` has run,
// so they are replaced here.
TEST_P(TraceToolErrors, SayOneLineAndExitWithTwo) {
    const fs::path notNumbers = file("bad", "0.5\nhalf\n");
    const fs::path outOfRange = file("big", "0.5\n1.5\n");
    std::vector<std::string> args = GetParam().arguments;
    for (std::string& arg : args) {
        if (arg == "@bad") arg = notNumbers.string();
        if (arg == "@big") arg = outOfRange.string();
        if (arg == "@missing") arg = (dir_ / "nowhere").string();
    }
    const ToolResult r = run(args);
    EXPECT_EQ(r.status, 2);
    // Each bad input must be rejected before anything is written to stdout.
    EXPECT_TRUE(r.out.empty());
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_THAT(r.err[0], StartsWith("kiv-trace: "));
}

// 4294967296 is 2^32, one more than the largest unsigned 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Calls, TraceToolErrors,
    ::testing::Values(Call{"NoQuitAtYield", {"--seed", "1"}}, Call{"NoArguments", {}},
                      Call{"ZeroQuitAtYield", {"--quit-at-yield", "0"}},
                      Call{"ValueMissing", {"--quit-at-yield"}},
                      Call{"WidthNotANumber", {"--width", "abc", "--quit-at-yield", "5"}},
                      Call{"WidthTrailingJunk", {"--width", "800x", "--quit-at-yield", "5"}},
                      Call{"NegativeHeight", {"--height", "-1", "--quit-at-yield", "5"}},
                      Call{"SeedTooLarge", {"--seed", "4294967296", "--quit-at-yield", "5"}},
                      Call{"UnknownOption", {"--fast", "--quit-at-yield", "5"}},
                      Call{"UnreadableDraws", {"--draws", "@missing", "--quit-at-yield", "5"}},
                      Call{"DrawNotANumber", {"--draws", "@bad", "--quit-at-yield", "5"}},
                      Call{"DrawOutsideUnitRange", {"--draws", "@big", "--quit-at-yield", "5"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
