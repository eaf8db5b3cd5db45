#pragma once

#include <wayland-client.h>

#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstddef>
#include <memory>
#include <string>

namespace kiv::wayland {

// A picture in memory shared with the compositor, as a QImage to paint on. While the compositor
// holds it (attached, and not yet released) it must not be written; what was drawn meanwhile is
// kept as its stale region, for when it is painted next.
class ShmBuffer {
  public:
    // Null, with the reason, when the memory cannot be had. Opaque, or else wholly transparent
    // until painted.
    enum class Alpha { Opaque, Transparent };
    static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, QSize size, std::string& problem,
                                             Alpha alpha = Alpha::Opaque);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* proxy() const { return buffer_; }
    QImage& image() { return image_; }
    QSize size() const { return image_.size(); }
    bool held() const { return held_; }
    // Attaches it to a surface, where the compositor holds it until it releases it.
    void attachTo(wl_surface* surface);

    // In the surface's logical pixels: what was drawn since this buffer was last painted.
    QRegion stale;

  private:
    ShmBuffer(void* memory, std::size_t bytes, wl_buffer* buffer, QSize size,
              QImage::Format format);
    static void Release(void* data, wl_buffer*);

    void* const memory_;
    const std::size_t bytes_;
    wl_buffer* const buffer_;
    QImage image_;
    bool held_ = false;
};

}  // namespace kiv::wayland
