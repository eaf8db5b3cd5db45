#pragma once

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/common/MonitorLayout.h"

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace kiv::wayland {

// One of the compositor's outputs: where it lies on the desktop in logical pixels (by xdg-output
// where offered, else from its mode and scale), its whole-number scale and its refresh period.
class Output {
  public:
    Output(wl_output* output, std::uint32_t name);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // The logical position and size from xdg-output from now on.
    void describeWith(zxdg_output_manager_v1* manager);

    wl_output* proxy() const { return output_; }
    std::uint32_t name() const { return name_; }
    // Whether the compositor has described it in full once.
    bool described() const { return described_; }
    MonitorArea area() const;
    int scale() const { return scale_; }
    std::chrono::nanoseconds refreshPeriod() const;

    // Its description is complete, or changed.
    std::function<void()> onChanged;

  private:
    static const wl_output_listener kListener;
    static void Geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                         std::int32_t, std::int32_t, const char*, const char*,
                         std::int32_t transform);
    static void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                     std::int32_t height, std::int32_t refresh);
    static void Done(void* data, wl_output*);
    static void Scale(void* data, wl_output*, std::int32_t factor);
    static void Name(void*, wl_output*, const char*) {}
    static void Description(void*, wl_output*, const char*) {}
    static void XdgPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y);
    static void XdgSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height);
    static void XdgDone(void* data, zxdg_output_v1* output);
    void done();

    wl_output* const output_;
    const std::uint32_t name_;
    zxdg_output_v1* xdgOutput_ = nullptr;
    bool described_ = false;
    int x_ = 0, y_ = 0;
    bool turned_ = false;  // a quarter turn: the mode's width is the logical height
    int modeWidth_ = 0, modeHeight_ = 0;
    int refreshMilliHertz_ = 0;
    int scale_ = 1;
    bool logicalKnown_ = false;
    int logicalX_ = 0, logicalY_ = 0, logicalWidth_ = 0, logicalHeight_ = 0;
};

}  // namespace kiv::wayland
