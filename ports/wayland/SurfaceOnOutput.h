#pragma once

#include <wayland-client.h>

#include <QRegion>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ports/wayland/DeviceScale.h"
#include "ports/wayland/ShmBuffer.h"

class QPainter;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;
struct zwp_keyboard_shortcuts_inhibitor_v1;

namespace kiv::wayland {

class Output;
class WaylandConnection;

// What a surface is for: the saver's, above everything and, once seen, with the keyboard; or a
// lock's background, below everything and taking no input.
enum class SurfaceRole { Saver, Background };

// A surface over the whole of one output: a layer-shell surface where the compositor offers
// layer-shell, else a full-screen xdg toplevel. It is shown in buffers of the output's exact
// device pixels (by the fractional scale through a viewport where offered, else by the output's
// whole-number scale), of which the compositor holds one while another is painted.
class SurfaceOnOutput {
  public:
    using Painter = std::function<void(QPainter&)>;

    // For an overlay, the compositor offers layer-shell or xdg-shell; for a background,
    // layer-shell.
    SurfaceOnOutput(WaylandConnection& wayland, const Output& output, SurfaceRole role);
    ~SurfaceOnOutput();
    SurfaceOnOutput(const SurfaceOnOutput&) = delete;
    SurfaceOnOutput& operator=(const SurfaceOnOutput&) = delete;

    wl_surface* proxy() const { return surface_; }
    const Output& output() const { return output_; }
    // Whether the compositor has told its size, and so whether it can be shown.
    bool configured() const { return !size_.isEmpty(); }
    QSize logicalSize() const { return size_; }
    DeviceScale scale() const { return scale_; }
    // Whether the callback of the last picture with something new has yet to come.
    bool frameOwed() const { return pictureFrame_ != nullptr; }
    bool closed() const { return closed_; }
    // A window's: whether the compositor has it active, as it has the one with the keyboard.
    bool activated() const { return activated_; }

    // Shows a picture in which `changed` (logical pixels) is new: painted by `paint` into a
    // buffer the compositor does not hold, there brought up to date with what it missed too.
    // False when it cannot be shown yet (not configured, a frame owed, no free buffer).
    bool present(const QRegion& changed, const Painter& paint);
    // Shows black over the whole surface, in the least memory it can, as a new picture.
    void presentBlack();
    // Whether it has shown a picture yet.
    bool shownOnce() const { return shownOnce_; }
    // Asks for a frame callback with no new picture, so that one is always pending; false when
    // one is pending already.
    bool keepFrameCallbackPending();
    // An overlay asks for the keyboard of `seat`, and for the compositor's shortcuts to be
    // inhibited while it has it, so that every key typed at it is its own. A window has the
    // keyboard as the compositor activates it.
    void takeKeyboard(wl_seat* seat);

    // The size or scale was set or changed: the whole picture is to be shown anew.
    std::function<void()> onConfigured;
    // A frame callback came: the compositor showed the surface, with a new picture or not.
    std::function<void(bool newPicture)> onFrameShown;
    // The compositor will not show it any more: its output went.
    std::function<void()> onClosed;
    // The user closed it, as a window.
    std::function<void()> onCloseRequested;
    // A window's activation came or went.
    std::function<void()> onActivationChanged;
    // No memory for a buffer could be had; the reason.
    std::function<void(const std::string&)> onFailed;

  private:
    void makeLayerSurface(SurfaceRole role);
    void makeToplevel();
    void configure(std::uint32_t width, std::uint32_t height);
    ShmBuffer* freeBuffer(QSize device);
    void dropBuffersOtherThan(QSize device);
    void commit(const QRegion& deviceDamage, int bufferScale, bool wholeSurface);
    void askForFrameCallback();
    void frameDone(wl_callback* callback);

    static void LayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                               std::uint32_t width, std::uint32_t height);
    static void LayerClosed(void* data, zwlr_layer_surface_v1*);
    static void SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
    static void ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width,
                                  std::int32_t height, wl_array*);
    static void ToplevelClose(void* data, xdg_toplevel*);
    static void PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale);
    static void FrameDone(void* data, wl_callback* callback, std::uint32_t);

    WaylandConnection& wayland_;
    const Output& output_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layerSurface_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    zwp_keyboard_shortcuts_inhibitor_v1* shortcutsInhibitor_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    QSize size_;
    QSize toplevelSize_;              // from the toplevel's configure, until its surface's
    bool toplevelActivated_ = false;  // likewise
    bool activated_ = false;
    DeviceScale scale_;
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    std::unique_ptr<ShmBuffer> black_;
    wl_callback* pictureFrame_ = nullptr;
    wl_callback* probeFrame_ = nullptr;  // asked for with no new picture
    bool closed_ = false;
    bool shownOnce_ = false;
    bool keyboardTaken_ = false;
};

}  // namespace kiv::wayland
