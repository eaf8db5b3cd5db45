#pragma once

#include <wayland-client.h>

#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zwp_keyboard_shortcuts_inhibit_manager_v1;
struct ext_idle_notifier_v1;
struct org_kde_kwin_idle;

namespace kiv::wayland {

class Output;

// What the compositor offers that kiv uses, the saver and the idle watcher alike, each bound at
// the version offered up to the one kiv knows; null where it is not offered. A lock screen's own
// small server may offer little more than a compositor, shared memory, layer-shell and outputs.
struct Globals {
    wl_compositor* compositor = nullptr;
    std::uint32_t compositorVersion = 0;
    wl_shm* shm = nullptr;
    // The registry name of the user's seat (the first one), bound by whoever listens to it; 0 while
    // there is none.
    std::uint32_t seatName = 0;
    zwlr_layer_shell_v1* layerShell = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractionalScale = nullptr;
    zxdg_output_manager_v1* outputManager = nullptr;
    zwp_keyboard_shortcuts_inhibit_manager_v1* shortcutsInhibit = nullptr;
    ext_idle_notifier_v1* idleNotifier = nullptr;
    org_kde_kwin_idle* kdeIdle = nullptr;  // the older idle protocol, where the new one is not
};

// The connection to the compositor, its globals, seat and outputs, and its events read and
// dispatched by Qt's event loop, so that they come in the same yields as the desktop's D-Bus
// notices. Qt Core alone: the idle watcher has no GUI.
class WaylandConnection {
  public:
    // Connected to the compositor at `socket` (else WAYLAND_SOCKET when a lock screen hands one
    // over, else WAYLAND_DISPLAY), with the globals and every output's description; null with
    // the reason why not.
    static std::unique_ptr<WaylandConnection> Open(std::string& problem,
                                                   const std::string& socket = {});
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // From now on the compositor's events come with Qt's event dispatch; needs the application.
    void watchEvents();
    // Sends what is queued; what the socket does not take now goes once it can.
    void flush();
    // Waits until the compositor has handled every request so far, and dispatches its answers.
    void roundtrip();
    // The seat, for its first events (its capabilities) to reach the listener added now; null
    // while there is none. Let go with ReleaseSeat.
    wl_seat* bindSeat();
    static void ReleaseSeat(wl_seat* seat);

    const Globals& globals() const { return globals_; }
    // In the order the compositor announced them, the first being the primary one.
    const std::vector<std::unique_ptr<Output>>& outputs() const { return outputs_; }

    // An output described, changed or gone; and one about to go, while it still exists.
    std::function<void()> onOutputsChanged;
    std::function<void(const Output&)> onOutputGone;
    // The seat went, or one came: a seat bound before is no longer the user's.
    std::function<void()> onSeatChanged;
    // The compositor closed the connection, or it failed.
    std::function<void()> onClosed;

  private:
    explicit WaylandConnection(wl_display* display);
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void bind(std::uint32_t name, const std::string& interface, std::uint32_t version);
    void addOutput(std::uint32_t name, std::uint32_t version);
    void removeGlobal(std::uint32_t name);
    void removeOutput(std::uint32_t name);
    void seatChanged();
    void readAndDispatch();
    void dispatchPending();
    void lost();

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    Globals globals_;
    std::uint32_t seatVersion_ = 0;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    bool closed_ = false;
};

}  // namespace kiv::wayland
