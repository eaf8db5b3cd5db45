#pragma once

#include <optional>
#include <string>

#include "ports/linux/CanvasSurface.h"
#include "ports/linux/SignalWatch.h"
#include "ports/linux/SingleInstance.h"

namespace kiv::desktop {

// A canvas surface that is a program of its own, as the Qt and Wayland backends are: one saver
// per display or compositor, held by an instance lock; SIGTERM, SIGINT and SIGHUP close it as a
// close of its window would; and its end is the process's, at once.
class ProgramSurface : public CanvasSurface {
  public:
    ~ProgramSurface() override;

    // Ends the program as a close of its own window would: the saver's unload, else the
    // dialog's, else at once. For a signal, a window gone, or the screen taken.
    void closeFromOutside();
    [[noreturn]] void endProcess() final;
    // Ends the process at once with this status, its instance lock let go and removed.
    [[noreturn]] void exitWith(int status);
    bool previousInstance() final;

  protected:
    using CanvasSurface::CanvasSurface;

    // Says why on standard error, and ends the process with this status.
    [[noreturn]] void fail(int status, const std::string& message);
    // From now on the signals close the program from outside; needs the application.
    void watchSignals();
    // Only the Qt backend shows the settings dialog.
    virtual bool dialogLoaded() const { return false; }

    // The lock of one instance per its scope; none for a program that takes none.
    std::optional<SingleInstance> instance_;

  private:
    std::optional<SignalWatch> signalWatch_;
};

}  // namespace kiv::desktop
