/*
 * Ends the program as a standalone process. A close from outside goes through the loaded form's
 * unload handler, else ends at once. exitWith() releases the instance lock and leaves through
 * _Exit.
 */
#include "ports/linux/ProgramSurface.h"

#include <cstdio>
#include <cstdlib>

namespace kiv::desktop {

ProgramSurface::~ProgramSurface() = default;

void ProgramSurface::closeFromOutside() {
    // The saver is checked before the dialog, so with both loaded the saver's unload runs.
    if (shownSaver())
        runUnloadHandler(FormId::frmKiv);
    else if (dialogLoaded())
        runUnloadHandler(FormId::frmKiv2);
    else
        endProcess();
}

void ProgramSurface::endProcess() {
    exitWith(0);
}

void ProgramSurface::exitWith(int status) {
    if (instance_) instance_->release();
    // _Exit skips stdio's flushing, so buffered output is written here first.
    std::fflush(nullptr);
    std::_Exit(status);
}

bool ProgramSurface::previousInstance() {
    return instance_ && instance_->anotherRuns();
}

void ProgramSurface::fail(int status, const std::string& message) {
    std::fprintf(stderr, "kiv: %s\n", message.c_str());
    exitWith(status);
}

void ProgramSurface::watchSignals() {
    signalWatch_.emplace([this](int) { closeFromOutside(); });
}

}  // namespace kiv::desktop
