#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Surface.h"
#include "platform/common/FullPeriodRandom.h"

namespace kiv {

// What the window-system backends do the same way: they keep the events they are given, for
// their windows' input too, and the command line they were started with, draw random numbers
// from the clock-seeded generator, and unload a form by running its Unload handler first and
// letting its window go only if the handler did not cancel.
class PlatformSurface : public Surface {
  public:
    void attach(SurfaceEvents& events) final { events_ = &events; }
    void unload(FormId form) final {
        if (runUnloadHandler(form)) destroy(form);
    }
    // An ending from outside the program (a close by the window system, the end of the
    // session, a signal, a failed call) runs the form's Unload handler as unload() does, but
    // leaves the window to whatever ends it. True when the handler lets the form go.
    bool runUnloadHandler(FormId form) {
        std::int16_t cancel = 0;
        events_->Unload(form, cancel);
        return cancel == 0;
    }
    SurfaceEvents& events() { return *events_; }
    void randomize() final { random_.seedFromClock(); }
    float rnd() final { return random_.next(); }
    std::string commandLine() final { return commandLine_; }

  protected:
    explicit PlatformSurface(std::string commandLine) : commandLine_(std::move(commandLine)) {}

    // The form's window, and what goes with it, gone after its Unload handler let it go.
    virtual void destroy(FormId form) = 0;

    SurfaceEvents* events_ = nullptr;

  private:
    std::string commandLine_;
    FullPeriodRandom random_;
};

}  // namespace kiv
