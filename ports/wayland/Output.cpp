/*
 * Keeps one compositor output's description up to date from wl_output events and, once
 * describeWith has been given a manager, from xdg-output events as well. Each listener callback
 * receives the Output as its data pointer and writes its own fields. done() then marks the output
 * described and calls onChanged. area() uses the xdg-output logical rectangle once a logical size
 * has arrived; until then it derives the size from the current mode, the quarter-turn flag and the
 * scale.
 */
#include "ports/wayland/Output.h"

#include "xdg-output-unstable-v1-client-protocol.h"

namespace kiv::wayland {
namespace {

// Returned by refreshPeriod when the current mode gave no positive refresh rate; it is one
// sixtieth of a second.
constexpr std::chrono::nanoseconds kUsualRefreshPeriod{16'666'667};

void XdgName(void*, zxdg_output_v1*, const char*) {}
void XdgDescription(void*, zxdg_output_v1*, const char*) {}

}  // namespace

// A single table shared by every Output; each instance reaches the static callbacks through the
// data pointer it registers.
const wl_output_listener Output::kListener = [] {
    wl_output_listener events{};
    events.geometry = Geometry;
    events.mode = Mode;
    events.done = Done;
    events.scale = Scale;
    events.name = Name;
    events.description = Description;
    return events;
}();

Output::Output(wl_output* output, std::uint32_t name) : output_(output), name_(name) {
    // The fields keep their defaults until the compositor's events are dispatched, so described()
    // stays false until the first done.
    wl_output_add_listener(output_, &kListener, this);
}

Output::~Output() {
    // The xdg-output was made from this wl_output, so it is destroyed first; release also tells
    // the compositor, which older versions cannot.
    if (xdgOutput_) zxdg_output_v1_destroy(xdgOutput_);
    if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(output_);
    else
        wl_output_destroy(output_);
}

void Output::describeWith(zxdg_output_manager_v1* manager) {
    static const zxdg_output_v1_listener listener = [] {
        zxdg_output_v1_listener events{};
        events.logical_position = XdgPosition;
        events.logical_size = XdgSize;
        events.done = XdgDone;
        events.name = XdgName;
        events.description = XdgDescription;
        return events;
    }();
    // A repeated call or a null manager changes nothing, so each output gets at most one
    // xdg-output.
    if (xdgOutput_ || !manager) return;
    xdgOutput_ = zxdg_output_manager_v1_get_xdg_output(manager, output_);
    zxdg_output_v1_add_listener(xdgOutput_, &listener, this);
}

MonitorArea Output::area() const {
    if (logicalKnown_)
        return {logicalX_, logicalY_, logicalX_ + logicalWidth_, logicalY_ + logicalHeight_};
    // For example, a 3840×2160 mode at scale 2 turned a quarter gives 2160/2 = 1080 wide and
    // 3840/2 = 1920 high; the division truncates.
    const int width = (turned_ ? modeHeight_ : modeWidth_) / scale_;
    const int height = (turned_ ? modeWidth_ : modeHeight_) / scale_;
    return {x_, y_, x_ + width, y_ + height};
}

std::chrono::nanoseconds Output::refreshPeriod() const {
    if (refreshMilliHertz_ <= 0) return kUsualRefreshPeriod;
    // Millihertz to nanoseconds: 60000 mHz gives 10^12 / 60000 = 16,666,666 ns.
    return std::chrono::nanoseconds(1'000'000'000'000LL / refreshMilliHertz_);
}

void Output::Geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                      std::int32_t, std::int32_t, const char*, const char*,
                      std::int32_t transform) {
    auto* self = static_cast<Output*>(data);
    self->x_ = x;
    self->y_ = y;
    self->turned_ = transform % 2 == 1;  // 90 and 270 degrees, flipped or not
}

void Output::Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                  std::int32_t height, std::int32_t refresh) {
    // Only the mode in use counts; the other modes the compositor lists would overwrite it.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* self = static_cast<Output*>(data);
    self->modeWidth_ = width;
    self->modeHeight_ = height;
    self->refreshMilliHertz_ = refresh;
}

void Output::Scale(void* data, wl_output*, std::int32_t factor) {
    // A zero or negative factor becomes 1, which keeps the division in area() valid.
    static_cast<Output*>(data)->scale_ = factor > 0 ? factor : 1;
}

void Output::Done(void* data, wl_output*) {
    static_cast<Output*>(data)->done();
}

void Output::XdgPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* self = static_cast<Output*>(data);
    self->logicalX_ = x;
    self->logicalY_ = y;
}

void Output::XdgSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* self = static_cast<Output*>(data);
    self->logicalWidth_ = width;
    self->logicalHeight_ = height;
    // Only the size switches area() to the logical rectangle; a position alone is not enough.
    self->logicalKnown_ = true;
}

// Before version 3 the xdg-output has a done event of its own; from 3 on, wl_output's tells.
void Output::XdgDone(void* data, zxdg_output_v1* output) {
    if (zxdg_output_v1_get_version(output) < 3) static_cast<Output*>(data)->done();
}

void Output::done() {
    // described_ never goes back to false, and onChanged runs again on every later done.
    described_ = true;
    if (onChanged) onChanged();
}

}  // namespace kiv::wayland
