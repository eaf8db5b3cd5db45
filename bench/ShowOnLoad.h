#pragma once

#include "platform/Surface.h"

namespace kiv {

// Shows the saver window when it is loaded, then returns instead of running the saver: what a
// benchmark of a backend's yield needs on screen.
class ShowOnLoad final : public SurfaceEvents {
  public:
    explicit ShowOnLoad(Surface& surface) : surface_(surface) {}
    void Load(FormId form) override { surface_.show(form); }
    void Click(ObjectId) override {}
    void KeyDown(FormId, std::int16_t, std::int16_t) override {}
    void MouseMove(FormId, std::int16_t, std::int16_t, float, float) override {}
    void Unload(FormId, std::int16_t&) override {}

  private:
    Surface& surface_;
};

}  // namespace kiv
