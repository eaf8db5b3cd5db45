/*
 * Creates pixel buffers in anonymous shared memory for the compositor. Create sizes a memfd, maps
 * it into this process, and hands the same descriptor to the compositor as a pool from which one
 * wl_buffer is cut; after that the mapping and the buffer stand alone and the descriptor is
 * closed. The mapping is wrapped in a QImage, so painting writes straight into the memory the
 * compositor reads. attachTo marks the buffer held, and the compositor's release event clears the
 * mark, which is how callers know it may be painted again.
 */
#include "ports/wayland/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kiv::wayland {
namespace {

// XRGB8888 and ARGB8888: QImage's RGB32 and premultiplied ARGB32 in a little-endian word.
constexpr int kBytesPerPixel = 4;

// Formats a failed system call with errno's text, so it must be called right after the failure,
// before anything else can change errno.
std::string Failed(const char* call) {
    return std::string(call) + ": " + std::strerror(errno);
}

// Anonymous memory the compositor can map, closed with its last user.
int SharedMemory(std::size_t bytes, std::string& problem) {
    const int fd = memfd_create("kiv-buffer", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        problem = Failed("memfd_create");
        return -1;
    }
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        problem = Failed("ftruncate");
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// New memory is zeros: transparent black with an alpha channel.
std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, QSize size, std::string& problem,
                                             Alpha alpha) {
    // Rows have no padding: the stride is the width times four bytes, so a buffer 1920 pixels wide
    // takes 7680 bytes a row, and 7680 × 1080 = 8,294,400 bytes in all.
    const int stride = size.width() * kBytesPerPixel;
    const auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height());
    // A zero width or height gives zero bytes, which mmap refuses, so it is turned down before any
    // descriptor is made.
    if (bytes == 0) {
        problem = "an empty buffer";
        return nullptr;
    }
    const int fd = SharedMemory(bytes, problem);
    if (fd < 0) return nullptr;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        problem = Failed("mmap");
        close(fd);
        return nullptr;
    }
    // The buffer starts at offset 0 and takes the whole pool.
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    const bool opaque = alpha == Alpha::Opaque;
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride,
                                  opaque ? WL_SHM_FORMAT_XRGB8888 : WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);  // the buffer keeps the memory
    // Closing the descriptor leaves the mapping in place; munmap in the destructor is what frees
    // this side's memory.
    close(fd);
    return std::unique_ptr<ShmBuffer>(
        new ShmBuffer(memory, bytes, buffer, size,
                      opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied));
}

ShmBuffer::ShmBuffer(void* memory, std::size_t bytes, wl_buffer* buffer, QSize size,
                     QImage::Format format)
    : memory_(memory),
      bytes_(bytes),
      buffer_(buffer),
      image_(static_cast<uchar*>(memory), size.width(), size.height(),
             size.width() * kBytesPerPixel, format) {
    // One listener table serves every buffer; the buffer itself is passed as user data, so Release
    // knows which one was let go.
    static const wl_buffer_listener listener = [] {
        wl_buffer_listener events{};
        events.release = Release;
        return events;
    }();
    wl_buffer_add_listener(buffer_, &listener, this);
}

ShmBuffer::~ShmBuffer() {
    // The image points into the mapping, so it must not be touched after munmap.
    wl_buffer_destroy(buffer_);
    munmap(memory_, bytes_);
}

void ShmBuffer::attachTo(wl_surface* surface) {
    wl_surface_attach(surface, buffer_, 0, 0);
    // Held until the compositor's release event; painting in the meantime would change what may
    // still be on screen.
    held_ = true;
}

void ShmBuffer::Release(void* data, wl_buffer*) {
    static_cast<ShmBuffer*>(data)->held_ = false;
}

}  // namespace kiv::wayland
