/*
 * Puts one surface over a single output and feeds it pictures. The constructor makes the
 * wl_surface, a viewport and fractional-scale object where offered, and a layer-shell surface or a
 * full-screen toplevel, then commits with no buffer so the compositor sends a configure.
 * configure() records the logical size and scale and calls onConfigured. present() paints into a
 * buffer the compositor does not hold, attaches it and commits it with damage and a frame
 * callback, and frameDone reports each callback through onFrameShown. present refuses until the
 * first configure and while the last picture's callback is still owed.
 */
#include "ports/wayland/SurfaceOnOutput.h"

#include <QPainter>
#include <algorithm>
#include <climits>

#include "fractional-scale-v1-client-protocol.h"
#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#include "ports/linux/Canvas.h"
#include "ports/linux/MonitorRect.h"
#include "ports/wayland/Output.h"
#include "ports/wayland/WaylandConnection.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace kiv::wayland {
namespace {

// A buffer on screen and one being painted; a third only while the compositor is slow to let
// go of them, which costs another screen's worth of memory.
constexpr std::size_t kMostBuffers = 2;

// With all four edges anchored and no size set, the compositor chooses the size, which arrives in
// the layer configure.
constexpr std::uint32_t kAllEdges =
    ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

// Empty handlers for the toplevel's bounds and capabilities events, which the window has no use
// for.
void ConfigureBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void WmCapabilities(void*, xdg_toplevel*, wl_array*) {}

}  // namespace

SurfaceOnOutput::SurfaceOnOutput(WaylandConnection& wayland, const Output& output, SurfaceRole role)
    : wayland_(wayland), output_(output), scale_(DeviceScale::Whole(output.scale())) {
    const Globals& globals = wayland_.globals();
    surface_ = wl_compositor_create_surface(globals.compositor);
    if (globals.viewporter) viewport_ = wp_viewporter_get_viewport(globals.viewporter, surface_);
    // Fractional scaling needs the viewport too: the buffer is in device pixels and the viewport
    // maps it onto the logical size.
    if (globals.viewporter && globals.fractionalScale) {
        static const wp_fractional_scale_v1_listener listener = [] {
            wp_fractional_scale_v1_listener events{};
            events.preferred_scale = PreferredScale;
            return events;
        }();
        fractional_ =
            wp_fractional_scale_manager_v1_get_fractional_scale(globals.fractionalScale, surface_);
        wp_fractional_scale_v1_add_listener(fractional_, &listener, this);
    }
    // With layer-shell the role chooses the layer; without it, either role becomes a full-screen
    // toplevel.
    if (globals.layerShell)
        makeLayerSurface(role);
    else
        makeToplevel();
    wl_surface_commit(surface_);  // with no buffer: the compositor answers with its configure
}

void SurfaceOnOutput::makeLayerSurface(SurfaceRole role) {
    static const zwlr_layer_surface_v1_listener listener = [] {
        zwlr_layer_surface_v1_listener events{};
        events.configure = LayerConfigure;
        events.closed = LayerClosed;
        return events;
    }();
    // Only the saver goes to the overlay layer; a background sits in the background layer.
    const bool overlay = role == SurfaceRole::Saver;
    layerSurface_ = zwlr_layer_shell_v1_get_layer_surface(
        wayland_.globals().layerShell, surface_, output_.proxy(),
        overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND, "kiv");
    zwlr_layer_surface_v1_add_listener(layerSurface_, &listener, this);
    zwlr_layer_surface_v1_set_anchor(layerSurface_, kAllEdges);
    // -1 asks the compositor not to move this surface aside for other surfaces' exclusive zones,
    // so it covers the output from edge to edge.
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, -1);
    // No keyboard until takeKeyboard(): an overlay the compositor does not show (a lock over
    // it) must take no key.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layerSurface_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // An overlay keeps the default input region, the whole surface, so it takes the pointer.
    if (overlay) return;
    // A background takes no pointer either: an empty input region.
    wl_region* nothing = wl_compositor_create_region(wayland_.globals().compositor);
    wl_surface_set_input_region(surface_, nothing);
    // The surface keeps its own copy of the region's contents, so the region can be destroyed at
    // once.
    wl_region_destroy(nothing);
}

void SurfaceOnOutput::makeToplevel() {
    static const xdg_surface_listener surfaceListener = [] {
        xdg_surface_listener events{};
        events.configure = SurfaceConfigure;
        return events;
    }();
    static const xdg_toplevel_listener toplevelListener = [] {
        xdg_toplevel_listener events{};
        events.configure = ToplevelConfigure;
        events.close = ToplevelClose;
        events.configure_bounds = ConfigureBounds;
        events.wm_capabilities = WmCapabilities;
        return events;
    }();
    xdgSurface_ = xdg_wm_base_get_xdg_surface(wayland_.globals().wmBase, surface_);
    xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_app_id(toplevel_, "kiv");
    xdg_toplevel_set_title(toplevel_, "Kiv");
    // Full screen on this output; the size comes in the toplevel's configure.
    xdg_toplevel_set_fullscreen(toplevel_, output_.proxy());
}

SurfaceOnOutput::~SurfaceOnOutput() {
    // Objects made on the surface are destroyed before the surface itself.
    if (shortcutsInhibitor_) zwp_keyboard_shortcuts_inhibitor_v1_destroy(shortcutsInhibitor_);
    if (pictureFrame_) wl_callback_destroy(pictureFrame_);
    if (probeFrame_) wl_callback_destroy(probeFrame_);
    if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
    if (viewport_) wp_viewport_destroy(viewport_);
    if (layerSurface_) zwlr_layer_surface_v1_destroy(layerSurface_);
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    wl_surface_destroy(surface_);
    buffers_.clear();  // after the surface, which may still show one
    black_.reset();
}

bool SurfaceOnOutput::present(const QRegion& changed, const Painter& paint) {
    // Nothing is drawn before the compositor gives a size, nor while the last picture's callback
    // is still to come, so at most one new picture waits for each frame.
    if (!configured() || frameOwed()) return false;
    // The buffer's size in device pixels, from the logical size and the current scale; when the
    // scale changes the size changes, so freeBuffer finds no match and makes a fresh buffer.
    const QSize device = scale_.deviceSize(size_);
    ShmBuffer* buffer = freeBuffer(device);
    if (!buffer) return false;
    // Every other buffer misses this change, so it goes into their stale regions. With buffers A
    // and B, a change drawn into A is added to B's stale region, and the next present into B
    // repaints it and then empties B's stale region.
    for (const auto& other : buffers_)
        if (other.get() != buffer) other->stale += changed;
    const QRegion toPaint = desktop::Canvas::PresentedRegion(buffer->stale + changed);
    buffer->stale = QRegion();
    // With the ratio set, paint() draws in logical coordinates while the buffer holds device
    // pixels.
    buffer->image().setDevicePixelRatio(scale_.ratio());
    {
        QPainter painter(&buffer->image());
        painter.setClipRegion(toPaint);
        paint(painter);
    }
    buffer->attachTo(surface_);
    // Only `changed` is sent as damage: the stale parts repainted into this buffer match what the
    // compositor already shows from earlier pictures. With a fractional scale the viewport does
    // the scaling, so the buffer scale is 1.
    commit(scale_.deviceRegion(desktop::Canvas::PresentedRegion(changed), device),
           scale_.fractional() ? 1 : scale_.whole(), false);
    // Buffers of an earlier size are dropped once a picture at the new size is committed.
    dropBuffersOtherThan(device);
    black_.reset();  // the compositor has a picture of ours to show instead
    return true;
}

// A buffer the compositor does not hold, of this size; a new one, wholly stale, while there
// is room for one.
ShmBuffer* SurfaceOnOutput::freeBuffer(QSize device) {
    // A free buffer of the right size is reused before any new one is made.
    for (const auto& buffer : buffers_)
        if (!buffer->held() && buffer->size() == device) return buffer.get();
    std::size_t ofThisSize = 0;
    for (const auto& buffer : buffers_) ofThisSize += buffer->size() == device ? 1 : 0;
    // Only buffers of this size count; with kMostBuffers of them all held, present fails and waits
    // for a release rather than taking more memory.
    if (ofThisSize >= kMostBuffers) return nullptr;
    std::string problem;
    auto buffer = ShmBuffer::Create(wayland_.globals().shm, device, problem);
    if (!buffer) {
        if (onFailed) onFailed(problem);
        return nullptr;
    }
    // A new buffer has never been painted, so the whole logical surface is stale and is repainted
    // into it.
    buffer->stale = QRegion(QRect(QPoint(0, 0), size_));
    buffers_.push_back(std::move(buffer));
    return buffers_.back().get();
}

void SurfaceOnOutput::dropBuffersOtherThan(QSize device) {
    std::erase_if(buffers_, [device](const auto& buffer) { return buffer->size() != device; });
}

// With a viewport, one black pixel stretched over the surface; else a whole surface of them.
void SurfaceOnOutput::presentBlack() {
    if (!configured()) return;
    // With a viewport, a 1×1 buffer stretched to the viewport's destination covers the surface;
    // without one, a full-size buffer is needed.
    const QSize device = viewport_ ? QSize(1, 1) : scale_.deviceSize(size_);
    if (!black_ || black_->size() != device) {
        std::string problem;
        black_ = ShmBuffer::Create(wayland_.globals().shm, device, problem);
        if (!black_) {
            if (onFailed) onFailed(problem);
            return;
        }
        // Filled once; the black buffer is reused and refilled only when its size changes.
        black_->image().fill(Qt::black);
    }
    black_->attachTo(surface_);
    // A viewport sets the size itself, so buffer scale 1; without one, the whole scale makes the
    // buffer's device pixels match the logical size.
    commit(QRegion(), viewport_ ? 1 : scale_.whole(), true);
}

void SurfaceOnOutput::askForFrameCallback() {
    static const wl_callback_listener listener = [] {
        wl_callback_listener events{};
        events.done = FrameDone;
        return events;
    }();
    // Destroying the earlier request's proxy means its done event is never handled, so
    // pictureFrame_ always names the latest picture.
    if (pictureFrame_) wl_callback_destroy(pictureFrame_);
    pictureFrame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(pictureFrame_, &listener, this);
}

// Every new picture comes with a frame callback, which tells when it was shown.
void SurfaceOnOutput::commit(const QRegion& deviceDamage, int bufferScale, bool wholeSurface) {
    askForFrameCallback();
    shownOnce_ = true;
    // Before wl_compositor version 4 there is no damage_buffer, so the whole surface is damaged in
    // surface coordinates, INT32_MAX covering any size.
    if (wholeSurface || wayland_.globals().compositorVersion < 4) {
        wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
    } else {
        for (const QRect& rect : deviceDamage)
            wl_surface_damage_buffer(surface_, rect.x(), rect.y(), rect.width(), rect.height());
    }
    // set_buffer_scale does not exist in older wl_surface versions.
    if (wayland_.globals().compositorVersion >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION)
        wl_surface_set_buffer_scale(surface_, bufferScale);
    // Set with every picture, so a changed logical size takes effect at once.
    if (viewport_) wp_viewport_set_destination(viewport_, size_.width(), size_.height());
    wl_surface_commit(surface_);
    // Sent now rather than when Qt's loop next blocks.
    wayland_.flush();
}

bool SurfaceOnOutput::keepFrameCallbackPending() {
    // Asks nothing while a probe is already out, before the first configure, or before present()
    // has made a buffer.
    if (probeFrame_ || !configured() || buffers_.empty()) return false;
    static const wl_callback_listener listener = [] {
        wl_callback_listener events{};
        events.done = FrameDone;
        return events;
    }();
    probeFrame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(probeFrame_, &listener, this);
    // A commit with no new buffer and no damage only asks for the callback; the picture on screen
    // stays as it was.
    wl_surface_commit(surface_);
    wayland_.flush();
    return true;
}

void SurfaceOnOutput::takeKeyboard(wl_seat* seat) {
    // Only a layer surface asks, and only once; a toplevel gets the keyboard when it is activated.
    if (!layerSurface_ || keyboardTaken_) return;
    keyboardTaken_ = true;
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layerSurface_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    if (wayland_.globals().shortcutsInhibit && seat)
        shortcutsInhibitor_ = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(
            wayland_.globals().shortcutsInhibit, surface_, seat);
    // The keyboard setting and the inhibitor take effect with this commit.
    wl_surface_commit(surface_);
    wayland_.flush();
}

void SurfaceOnOutput::FrameDone(void* data, wl_callback* callback, std::uint32_t) {
    static_cast<SurfaceOnOutput*>(data)->frameDone(callback);
}

void SurfaceOnOutput::frameDone(wl_callback* callback) {
    wl_callback_destroy(callback);
    // The two callbacks are told apart by pointer: newPicture is true only for the latest
    // picture's callback. A probe and a picture callback can both be pending, and each clears only
    // its own field.
    const bool newPicture = callback == pictureFrame_;
    if (newPicture) pictureFrame_ = nullptr;
    if (callback == probeFrame_) probeFrame_ = nullptr;
    if (onFrameShown) onFrameShown(newPicture);
}

// Zero means "your choice": the output's size.
void SurfaceOnOutput::configure(std::uint32_t width, std::uint32_t height) {
    // A zero width or height takes the size from the output's area: a configure of 0 × 1080 takes
    // its width from the output.
    const QSize output = desktop::MonitorRect(output_.area()).size();
    size_ = QSize(width ? static_cast<int>(width) : output.width(),
                  height ? static_cast<int>(height) : output.height());
    // The output's whole-number scale is taken again unless a fractional scale has come for this
    // surface; that one stays until PreferredScale changes it.
    if (!fractional_ || !scale_.fractional()) scale_ = DeviceScale::Whole(output_.scale());
    if (onConfigured) onConfigured();
}

void SurfaceOnOutput::LayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                                     std::uint32_t width, std::uint32_t height) {
    // Acknowledged first; the size applies from the next commit.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    static_cast<SurfaceOnOutput*>(data)->configure(width, height);
}

void SurfaceOnOutput::LayerClosed(void* data, zwlr_layer_surface_v1*) {
    auto* self = static_cast<SurfaceOnOutput*>(data);
    // Set before the callback, so its handler already sees closed() true.
    self->closed_ = true;
    if (self->onClosed) self->onClosed();
}

void SurfaceOnOutput::ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width,
                                        std::int32_t height, wl_array* states) {
    auto* self = static_cast<SurfaceOnOutput*>(data);
    // Only recorded here; they take effect in the xdg_surface configure that ends the sequence.
    self->toplevelSize_ = QSize(width, height);
    const auto* state = static_cast<const std::uint32_t*>(states->data);
    // The states array holds 32-bit enum values, and its size is counted in bytes.
    const auto* end = state + states->size / sizeof *state;
    self->toplevelActivated_ = std::find(state, end, XDG_TOPLEVEL_STATE_ACTIVATED) != end;
}

void SurfaceOnOutput::SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    auto* self = static_cast<SurfaceOnOutput*>(data);
    const QSize size = self->toplevelSize_;
    // A zero or negative toplevel size means the client may choose; both become 0, which
    // configure() turns into the output's size.
    self->configure(static_cast<std::uint32_t>(std::max(size.width(), 0)),
                    static_cast<std::uint32_t>(std::max(size.height(), 0)));
    // onActivationChanged fires only on a change, and after the new size has been applied.
    if (self->toplevelActivated_ == self->activated_) return;
    self->activated_ = self->toplevelActivated_;
    if (self->onActivationChanged) self->onActivationChanged();
}

void SurfaceOnOutput::ToplevelClose(void* data, xdg_toplevel*) {
    auto* self = static_cast<SurfaceOnOutput*>(data);
    if (self->onCloseRequested) self->onCloseRequested();
}

void SurfaceOnOutput::PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
    auto* self = static_cast<SurfaceOnOutput*>(data);
    // The protocol gives the scale in 120ths; an unchanged scale asks for no repaint.
    const DeviceScale preferred = DeviceScale::Fractional(static_cast<int>(scale));
    if (preferred == self->scale_) return;
    self->scale_ = preferred;
    // Before the first configure the scale is only stored; configure() then keeps it, since it is
    // fractional and fractional_ exists.
    if (self->configured() && self->onConfigured) self->onConfigured();
}

}  // namespace kiv::wayland
