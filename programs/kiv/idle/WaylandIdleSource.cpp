#include "programs/kiv/idle/WaylandIdleSource.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "programs/kiv/idle/IdleTime.h"

namespace kiv::idle {
namespace {

void Global(void* source, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    static_cast<WaylandIdleSource*>(source)->bind(registry, name, interface);
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

// Each listener sets the events of the version bound and leaves the rest null: a later version's
// are never sent, and a newer libwayland's listeners, with more members, still compile.
const wl_registry_listener kRegistryListener = [] {
    wl_registry_listener events{};
    events.global = Global;
    events.global_remove = GlobalRemove;
    return events;
}();

void Idled(void* source, ext_idle_notification_v1*) {
    static_cast<WaylandIdleSource*>(source)->idled();
}

// The user is back; the compositor reports the next stretch of idleness by itself.
void Resumed(void*, ext_idle_notification_v1*) {}

const ext_idle_notification_v1_listener kNotificationListener = [] {
    ext_idle_notification_v1_listener events{};
    events.idled = Idled;
    events.resumed = Resumed;
    return events;
}();

void KdeIdle(void* source, org_kde_kwin_idle_timeout*) {
    static_cast<WaylandIdleSource*>(source)->idled();
}

void KdeResumed(void*, org_kde_kwin_idle_timeout*) {}

const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener = [] {
    org_kde_kwin_idle_timeout_listener events{};
    events.idle = KdeIdle;
    events.resumed = KdeResumed;
    return events;
}();

}  // namespace

std::unique_ptr<IdleSource> WaylandIdleSource::Open(const qt::DisplayChoice& display,
                                                    std::string& problem) {
    const std::string& socket = display.waylandSocket;
    if (socket.empty()) {
        problem = "no Wayland compositor";
        return nullptr;
    }
    wl_display* connection = wl_display_connect(socket.c_str());
    if (!connection) {
        problem = "no Wayland compositor at " + socket;
        return nullptr;
    }
    std::unique_ptr<WaylandIdleSource> source(new WaylandIdleSource(connection));
    // Once for the globals, once more for the seat's and the notifier's binding.
    if (wl_display_roundtrip(connection) < 0 || wl_display_roundtrip(connection) < 0) {
        problem = "the Wayland compositor at " + socket + " went away";
        return nullptr;
    }
    if ((!source->notifier_ && !source->kdeIdle_) || !source->seat_) {
        problem =
            "the Wayland compositor at " + socket + " offers no " +
            (source->seat_ ? "idle notification (ext-idle-notify-v1, org_kde_kwin_idle)" : "seat");
        return nullptr;
    }
    return source;
}

WaylandIdleSource::WaylandIdleSource(wl_display* display) : display_(display) {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
}

WaylandIdleSource::~WaylandIdleSource() {
    if (notification_) ext_idle_notification_v1_destroy(notification_);
    if (notifier_) ext_idle_notifier_v1_destroy(notifier_);
    if (kdeTimeout_) org_kde_kwin_idle_timeout_release(kdeTimeout_);
    if (kdeIdle_) org_kde_kwin_idle_destroy(kdeIdle_);
    if (seat_) wl_seat_destroy(seat_);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// The first seat is the user's: compositors give a session one.
void WaylandIdleSource::bind(wl_registry* registry, std::uint32_t name, const char* interface) {
    if (!notifier_ && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        notifier_ = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (!kdeIdle_ && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        kdeIdle_ = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    else if (!seat_ && std::strcmp(interface, wl_seat_interface.name) == 0)
        seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

// The protocols take the idle time in milliseconds as a 32-bit number.
static_assert(std::chrono::milliseconds(kLongestIdleTime).count() <= UINT32_MAX);

void WaylandIdleSource::watch(std::chrono::milliseconds idleTime) {
    const auto timeout = static_cast<std::uint32_t>(idleTime.count());
    if (notifier_) {
        notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, timeout, seat_);
        ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
    } else {
        kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, timeout);
        org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kKdeTimeoutListener, this);
    }
    wl_display_flush(display_);
    readable_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { dispatch(); });
}

void WaylandIdleSource::dispatch() {
    // The listeners send nothing, so there is nothing to flush.
    if (wl_display_dispatch(display_) >= 0) return;
    readable_->setEnabled(false);
    if (onLost) onLost("the Wayland compositor went away");
}

}  // namespace kiv::idle
