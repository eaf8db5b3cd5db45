#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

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

// A zero-length line only moves the drawing position: that is how the title is placed, and it
// leaves no stray pixel.
constexpr bool OnlyMovesThePosition(float x1, float y1, float x2, float y2) {
    return x1 == x2 && y1 == y2;
}

// A long line is marked dirty as the boxes of pieces this long in logical pixels, along its
// longer axis: its own bounding box would be mostly pixels it never touches, all copied and
// presented for nothing.
inline constexpr double kDirtyPieceLength = 16;

// How many pieces of `pieceLength` cover a line whose longer axis spans `length`: at least one.
inline long DirtyPieceCount(double length, double pieceLength) {
    return std::max(1L, static_cast<long>(std::ceil(length / pieceLength)));
}

}  // namespace kiv
