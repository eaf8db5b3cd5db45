// kiv-trace: runs one saver run on the recording backend, clicks inside a chosen yield and
// prints every operation the program asked of its platform, one per line, as it goes.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ports/recording/RecordedRun.h"
#include "programs/kiv-trace/TraceMain.h"
#include "programs/kiv-trace/TraceOptions.h"
#include "shell/Program.h"

namespace {

// Thrown at the first failed write to standard output; it unwinds the run, as ProcessEnded
// does, so that nothing more is computed for an output that is gone.
struct OutputFailed {
    int error;
};

void Write(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) throw OutputFailed{errno};
}

void WriteLine(const std::string& line) {
    Write(line);
    if (std::fputc('\n', stdout) == EOF) throw OutputFailed{errno};
}

// Buffered lines fail only here when the whole output fits in the buffer.
void FlushOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw OutputFailed{errno};
}

void Trace(const kiv::TraceOptions& options) {
    kiv::RecordingConfig config = options.config;
    config.keepOps = false;  // streamed instead, so memory stays bounded however long the run
    config.traceLineSink = WriteLine;
    kiv::RecordingSurface surface(std::move(config));
    kiv::Program program(surface, surface.user32());
    surface.deliverAtYield(options.quitAtYield, kiv::InputEvent::click());
    kiv::RunUntilEnd([&] { surface.load(kiv::FormId::frmKiv); });
    surface.finishTrace();
}

}  // namespace

int kiv::TraceMain(const std::vector<std::string>& args) {
#ifdef SIGPIPE
    // A reader that closes the pipe early then fails a write, reported below, instead of
    // killing the tool silently.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::string error;
    const auto options = kiv::ParseTraceOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "kiv-trace: %s\n", error.c_str());
        return 2;
    }

    try {
        if (options->help)
            Write(kiv::TraceUsage());
        else
            Trace(*options);
        FlushOutput();
    } catch (const OutputFailed& failure) {
        std::fprintf(stderr, "kiv-trace: cannot write standard output: %s\n",
                     std::strerror(failure.error));
        return 2;
    }
    return 0;
}

#ifndef _WIN32
// Windows has its own entry, programs/kiv-trace/win32/TraceEntry.cpp, with the arguments in UTF-16.
int main(int argc, char** argv) {
    return kiv::TraceMain({argv + 1, argv + argc});
}
#endif
