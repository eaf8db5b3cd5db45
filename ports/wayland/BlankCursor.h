#pragma once

#include <wayland-client.h>

#include <memory>

#include "ports/wayland/ShmBuffer.h"

namespace kiv::wayland {

// A pointer image of one transparent pixel. A null cursor surface should hide the pointer as
// well, but KWin 5.27 then keeps showing the image of the surface the pointer came from.
class BlankCursor {
  public:
    // Null where the memory for its pixel cannot be had.
    static std::unique_ptr<BlankCursor> Create(wl_compositor* compositor, wl_shm* shm);
    ~BlankCursor();
    BlankCursor(const BlankCursor&) = delete;
    BlankCursor& operator=(const BlankCursor&) = delete;

    wl_surface* proxy() const { return surface_; }

  private:
    BlankCursor(wl_surface* surface, std::unique_ptr<ShmBuffer> pixel);

    wl_surface* const surface_;
    const std::unique_ptr<ShmBuffer> pixel_;
};

}  // namespace kiv::wayland
