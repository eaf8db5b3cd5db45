/*
 * Builds a pointer surface showing one transparent shared-memory pixel, attached, damaged and
 * committed once at creation, and owns both until destroyed.
 */
#include "ports/wayland/BlankCursor.h"

#include <string>

namespace kiv::wayland {

std::unique_ptr<BlankCursor> BlankCursor::Create(wl_compositor* compositor, wl_shm* shm) {
    std::string problem;
    auto pixel = ShmBuffer::Create(shm, QSize(1, 1), problem, ShmBuffer::Alpha::Transparent);
    if (!pixel) return nullptr;
    wl_surface* surface = wl_compositor_create_surface(compositor);
    pixel->attachTo(surface);
    // Damage covers the whole one-pixel buffer, so the commit makes it the surface's content.
    wl_surface_damage(surface, 0, 0, 1, 1);
    wl_surface_commit(surface);
    return std::unique_ptr<BlankCursor>(new BlankCursor(surface, std::move(pixel)));
}

BlankCursor::BlankCursor(wl_surface* surface, std::unique_ptr<ShmBuffer> pixel)
    : surface_(surface), pixel_(std::move(pixel)) {}

// The surface first, which may still show the pixel.
BlankCursor::~BlankCursor() {
    wl_surface_destroy(surface_);
}

}  // namespace kiv::wayland
