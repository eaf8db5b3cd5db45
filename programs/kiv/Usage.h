#pragma once

namespace kiv::qt {

// Answers `--help`, `-h` and `--version` as the first argument on standard output, before
// anything needs a display. Returns whether it answered, and so whether the program is done.
bool AnswerInformationRequest(int argc, char** argv);

// Whether the first argument is `--idle`: the program is the session's idle watcher.
bool AsksForIdleWatcher(int argc, char** argv);

}  // namespace kiv::qt
