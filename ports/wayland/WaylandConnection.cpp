/*
 * Owns the connection to the compositor. Open connects and does two roundtrips, so the globals are
 * bound and every output has described itself, and turns down a compositor without wl_compositor
 * or wl_shm. bind() keeps the first of each single global, remembers the seat by name so bindSeat
 * can bind it on demand, and wraps each wl_output in an Output; removals and changes reach callers
 * through onOutputGone, onOutputsChanged and onSeatChanged. watchEvents ties the socket into Qt's
 * loop, and any protocol or socket failure goes to lost(), which stops the notifiers and calls
 * onClosed once.
 */
#include "ports/wayland/WaylandConnection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"
#include "fractional-scale-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#include "ports/wayland/Output.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace kiv::wayland {
namespace {

// The versions kiv is written for; a compositor offering less is bound at what it offers. Its
// listeners set the events of these versions and leave the rest null: a later version's events
// are never sent at them, and a newer libwayland's listeners, with more members, still compile.
constexpr std::uint32_t kCompositorVersion = 4;  // damage in buffer pixels
// Version 5 is the first with wl_seat.release, which ReleaseSeat uses when it is there.
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 4;
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr std::uint32_t kWmBaseVersion = 2;
constexpr std::uint32_t kOutputManagerVersion = 3;

// Binds at the lower of what is offered and what is known: wl_compositor offered at 6 is bound at
// 4, offered at 3 at 3.
template <typename Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t offered, std::uint32_t known) {
    return static_cast<Proxy*>(
        wl_registry_bind(registry, name, &interface, std::min(offered, known)));
}

// The compositor pings to check the client still answers.
void Ping(void*, xdg_wm_base* wmBase, std::uint32_t serial) {
    xdg_wm_base_pong(wmBase, serial);
}

const xdg_wm_base_listener kWmBaseListener = [] {
    xdg_wm_base_listener events{};
    events.ping = Ping;
    return events;
}();

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open(std::string& problem,
                                                           const std::string& socket) {
    // An empty socket name leaves the choice to libwayland, which takes it from WAYLAND_DISPLAY.
    wl_display* display = wl_display_connect(socket.empty() ? nullptr : socket.c_str());
    if (!display) {
        problem = "cannot connect to a Wayland compositor" +
                  (socket.empty() ? std::string() : " at " + socket) + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
    // The first roundtrip brings the globals, which are bound as they come; the second, what
    // the outputs and their xdg-outputs say of themselves.
    connection->roundtrip();
    // addOutput described each output with the manager known at that moment, possibly still null;
    // this repeats it with the manager found by the end of the first roundtrip.
    for (const auto& output : connection->outputs_)
        output->describeWith(connection->globals_.outputManager);
    connection->roundtrip();
    // A failed roundtrip sets closed_ through lost(), and the display's error gives the reason.
    if (connection->closed_) {
        problem = std::string("the Wayland compositor closed the connection: ") +
                  std::strerror(wl_display_get_error(display));
        return nullptr;
    }
    // Without these two no surface or buffer can be made.
    if (!connection->globals_.compositor || !connection->globals_.shm) {
        problem = "the Wayland compositor offers no wl_compositor or wl_shm";
        return nullptr;
    }
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
    static const wl_registry_listener listener = [] {
        wl_registry_listener events{};
        events.global = Global;
        events.global_remove = GlobalRemove;
        return events;
    }();
    // The globals come during Open's first roundtrip, so the listener must already be set here.
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
}

WaylandConnection::~WaylandConnection() {
    // The notifiers go first, so no Qt event reaches a connection being torn down; the outputs go
    // before the globals and the display.
    readable_.reset();
    writable_.reset();
    outputs_.clear();
    if (globals_.layerShell) zwlr_layer_shell_v1_destroy(globals_.layerShell);
    if (globals_.wmBase) xdg_wm_base_destroy(globals_.wmBase);
    if (globals_.viewporter) wp_viewporter_destroy(globals_.viewporter);
    if (globals_.fractionalScale) wp_fractional_scale_manager_v1_destroy(globals_.fractionalScale);
    if (globals_.outputManager) zxdg_output_manager_v1_destroy(globals_.outputManager);
    if (globals_.shortcutsInhibit)
        zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(globals_.shortcutsInhibit);
    if (globals_.idleNotifier) ext_idle_notifier_v1_destroy(globals_.idleNotifier);
    if (globals_.kdeIdle) org_kde_kwin_idle_destroy(globals_.kdeIdle);
    if (globals_.shm) wl_shm_destroy(globals_.shm);
    if (globals_.compositor) wl_compositor_destroy(globals_.compositor);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandConnection::Global(void* data, wl_registry*, std::uint32_t name, const char* interface,
                               std::uint32_t version) {
    static_cast<WaylandConnection*>(data)->bind(name, interface, version);
}

void WaylandConnection::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    static_cast<WaylandConnection*>(data)->removeGlobal(name);
}

void WaylandConnection::bind(std::uint32_t name, const std::string& interface,
                             std::uint32_t version) {
    Globals& g = globals_;
    // Each single global is bound only the first time it is offered; later ones of the same
    // interface are ignored.
    if (interface == wl_compositor_interface.name && !g.compositor) {
        g.compositor = Bind<wl_compositor>(registry_, name, wl_compositor_interface, version,
                                           kCompositorVersion);
        // The version actually bound, which SurfaceOnOutput::commit checks before damage_buffer
        // and set_buffer_scale.
        g.compositorVersion = wl_compositor_get_version(g.compositor);
    } else if (interface == wl_shm_interface.name && !g.shm) {
        g.shm = Bind<wl_shm>(registry_, name, wl_shm_interface, version, 1);
    } else if (interface == wl_seat_interface.name && !g.seatName) {
        // Only the first seat is remembered, by name and not bound; bindSeat binds it for each
        // user, and seatChanged tells them it has come.
        g.seatName = name;
        seatVersion_ = version;
        seatChanged();
    } else if (interface == zwlr_layer_shell_v1_interface.name && !g.layerShell) {
        g.layerShell = Bind<zwlr_layer_shell_v1>(registry_, name, zwlr_layer_shell_v1_interface,
                                                 version, kLayerShellVersion);
    } else if (interface == xdg_wm_base_interface.name && !g.wmBase) {
        g.wmBase =
            Bind<xdg_wm_base>(registry_, name, xdg_wm_base_interface, version, kWmBaseVersion);
        // No user data: Ping needs only the proxy.
        xdg_wm_base_add_listener(g.wmBase, &kWmBaseListener, nullptr);
    } else if (interface == wp_viewporter_interface.name && !g.viewporter) {
        g.viewporter = Bind<wp_viewporter>(registry_, name, wp_viewporter_interface, version, 1);
    } else if (interface == wp_fractional_scale_manager_v1_interface.name && !g.fractionalScale) {
        g.fractionalScale = Bind<wp_fractional_scale_manager_v1>(
            registry_, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (interface == zxdg_output_manager_v1_interface.name && !g.outputManager) {
        g.outputManager = Bind<zxdg_output_manager_v1>(
            registry_, name, zxdg_output_manager_v1_interface, version, kOutputManagerVersion);
    } else if (interface == zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name &&
               !g.shortcutsInhibit) {
        g.shortcutsInhibit = Bind<zwp_keyboard_shortcuts_inhibit_manager_v1>(
            registry_, name, zwp_keyboard_shortcuts_inhibit_manager_v1_interface, version, 1);
    } else if (interface == ext_idle_notifier_v1_interface.name && !g.idleNotifier) {
        g.idleNotifier =
            Bind<ext_idle_notifier_v1>(registry_, name, ext_idle_notifier_v1_interface, version, 1);
    } else if (interface == org_kde_kwin_idle_interface.name && !g.kdeIdle) {
        g.kdeIdle =
            Bind<org_kde_kwin_idle>(registry_, name, org_kde_kwin_idle_interface, version, 1);
    } else if (interface == wl_output_interface.name) {
        // Every output is kept, however many are offered.
        addOutput(name, version);
    }
}

void WaylandConnection::addOutput(std::uint32_t name, std::uint32_t version) {
    auto* proxy = Bind<wl_output>(registry_, name, wl_output_interface, version, kOutputVersion);
    auto output = std::make_unique<Output>(proxy, name);
    // The manager can still be null during the first roundtrip; Open describes each output again
    // afterwards.
    output->describeWith(globals_.outputManager);
    output->onChanged = [this] {
        if (onOutputsChanged) onOutputsChanged();
    };
    outputs_.push_back(std::move(output));
}

void WaylandConnection::removeGlobal(std::uint32_t name) {
    // Any name other than the seat's is looked up among the outputs; names of other globals match
    // none and are ignored.
    if (name != globals_.seatName) return removeOutput(name);
    // Cleared, so bindSeat returns null and the next seat offered is taken.
    globals_.seatName = 0;
    seatChanged();
}

void WaylandConnection::seatChanged() {
    if (onSeatChanged) onSeatChanged();
}

void WaylandConnection::removeOutput(std::uint32_t name) {
    const auto gone = std::find_if(outputs_.begin(), outputs_.end(),
                                   [name](const auto& output) { return output->name() == name; });
    if (gone == outputs_.end()) return;
    // Handlers run while the Output still exists, so they can drop what refers to it; it is erased
    // after, and onOutputsChanged follows.
    if (onOutputGone) onOutputGone(**gone);
    outputs_.erase(gone);
    if (onOutputsChanged) onOutputsChanged();
}

// Events are read when the socket has some, and whatever a handler queued is sent before Qt
// waits for more.
void WaylandConnection::watchEvents() {
    const int fd = wl_display_get_fd(display_);
    readable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(readable_.get(), &QSocketNotifier::activated, readable_.get(),
                     [this] { readAndDispatch(); });
    writable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    // Write interest is wanted only while a flush could not send everything; flush() turns it on
    // at EAGAIN and off once a flush succeeds.
    writable_->setEnabled(false);
    QObject::connect(writable_.get(), &QSocketNotifier::activated, writable_.get(),
                     [this] { flush(); });
    // Before Qt's loop sleeps, events already read are dispatched and queued requests sent, so
    // nothing waits for the next wakeup. Tied to readable_, so it stops when the notifier is
    // destroyed.
    QObject::connect(QCoreApplication::eventDispatcher(), &QAbstractEventDispatcher::aboutToBlock,
                     readable_.get(), [this] {
                         dispatchPending();
                         flush();
                     });
    // Events queued during Open's roundtrips are handled now.
    dispatchPending();
    flush();
}

void WaylandConnection::readAndDispatch() {
    if (closed_) return;
    // prepare_read fails while events are already queued; those are dispatched until it succeeds,
    // as libwayland requires before read_events.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) return lost();
    }
    // Requests queued by those handlers are sent before reading.
    flush();
    // The socket is readable, so this does not wait.
    if (wl_display_read_events(display_) < 0) return lost();
    dispatchPending();
    flush();
}

void WaylandConnection::dispatchPending() {
    if (!closed_ && wl_display_dispatch_pending(display_) < 0) lost();
}

void WaylandConnection::flush() {
    if (closed_) return;
    // A full socket is not a failure: at EAGAIN the rest stays buffered and the write notifier
    // calls flush() again when the socket can take more.
    if (wl_display_flush(display_) >= 0) {
        if (writable_) writable_->setEnabled(false);
    } else if (errno == EAGAIN) {
        if (writable_) writable_->setEnabled(true);
    } else {
        lost();
    }
}

wl_seat* WaylandConnection::bindSeat() {
    // Null when no seat is offered; each call binds a new proxy, which the caller gives back
    // through ReleaseSeat.
    if (!globals_.seatName) return nullptr;
    return Bind<wl_seat>(registry_, globals_.seatName, wl_seat_interface, seatVersion_,
                         kSeatVersion);
}

void WaylandConnection::ReleaseSeat(wl_seat* seat) {
    // release tells the compositor as well; an older seat's proxy can only be destroyed on this
    // side.
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
}

void WaylandConnection::roundtrip() {
    // Blocks until the compositor has handled every request sent so far and its answers are
    // dispatched.
    if (!closed_ && wl_display_roundtrip(display_) < 0) lost();
}

void WaylandConnection::lost() {
    // Runs once: later failures find closed_ set, and the reading, dispatching, flushing and
    // roundtrip paths check it before touching the display.
    if (closed_) return;
    closed_ = true;
    if (readable_) readable_->setEnabled(false);
    if (writable_) writable_->setEnabled(false);
    if (onClosed) onClosed();
}

}  // namespace kiv::wayland
