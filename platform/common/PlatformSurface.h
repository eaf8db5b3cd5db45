#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Surface.h"
#include "platform/common/FullPeriodRandom.h"

namespace kiv {

// What the window-system backends do the same way: they keep the events they are given and the
// command line they were started with, draw random numbers from the clock-seeded generator, and
// unload a form by running its Unload handler first and letting its window go only if the
// handler did not cancel.
class PlatformSurface : public Surface {
  public:
    void attach(SurfaceEvents& events) final { events_ = &events; }
    void unload(FormId form) final {
        std::int16_t cancel = 0;
        events_->Unload(form, cancel);
        if (cancel == 0) destroy(form);
    }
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
