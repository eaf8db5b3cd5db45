/*
 * Watches idleness through the Wayland compositor's own notification protocols. Open connects to
 * the chosen socket and keeps the connection only when the compositor offers a seat and either
 * ext-idle-notify-v1 or KDE's idle protocol. watch hooks the connection's close and seat-change
 * callbacks, then asks for one notification on the seat; since each notification belongs to a
 * seat, a changed seat means releasing the old objects and creating new ones. The idle events of
 * both protocols end in idled, which calls onIdle.
 */
#include "programs/kiv/idle/WaylandIdleSource.h"

#include <cstdint>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "ports/wayland/WaylandConnection.h"
#include "programs/kiv/idle/IdleTime.h"

namespace kiv::idle {
namespace {

// The user is back; the compositor reports the next stretch of idleness by itself.
void Resumed(void*, ext_idle_notification_v1*) {}
void KdeResumed(void*, org_kde_kwin_idle_timeout*) {}

}  // namespace

std::unique_ptr<IdleSource> WaylandIdleSource::Open(const qt::DisplayChoice& display,
                                                    std::string& problem) {
    const std::string& socket = display.waylandSocket;
    if (socket.empty()) {
        problem = "no Wayland compositor";
        return nullptr;
    }
    auto wayland = wayland::WaylandConnection::Open(problem, socket);
    if (!wayland) return nullptr;
    const wayland::Globals& globals = wayland->globals();
    // A seat and one of the two notifiers are both needed, since each notification is asked for on
    // a seat; the problem names the protocols when a seat exists and the seat otherwise.
    if ((!globals.idleNotifier && !globals.kdeIdle) || !globals.seatName) {
        problem = "the Wayland compositor at " + socket + " offers no " +
                  (globals.seatName ? "idle notification (ext-idle-notify-v1, org_kde_kwin_idle)"
                                    : "seat");
        return nullptr;
    }
    return std::unique_ptr<IdleSource>(new WaylandIdleSource(std::move(wayland)));
}

WaylandIdleSource::WaylandIdleSource(std::unique_ptr<wayland::WaylandConnection> wayland)
    : wayland_(std::move(wayland)) {}

WaylandIdleSource::~WaylandIdleSource() {
    stopWatchingSeat();
}

// The protocols take the idle time in milliseconds as a 32-bit number.
static_assert(std::chrono::milliseconds(kLongestIdleTime).count() <= UINT32_MAX);

void WaylandIdleSource::watch(std::chrono::milliseconds idleTime) {
    idleTime_ = idleTime;
    // Set before watchSeat and watchEvents, so a close or seat change met while the first events
    // are read already reaches them.
    wayland_->onClosed = [this] {
        if (onLost) onLost("the Wayland compositor went away");
    };
    wayland_->onSeatChanged = [this] {
        stopWatchingSeat();
        watchSeat();
    };
    watchSeat();
    wayland_->watchEvents();
}

// The first seat is the user's: compositors give a session one.
void WaylandIdleSource::watchSeat() {
    // With no seat everything stays null, and watching waits for onSeatChanged to bring one.
    seat_ = wayland_->bindSeat();
    if (!seat_) return;
    const wayland::Globals& globals = wayland_->globals();
    // Cannot wrap: at most a day, 86400000 ms, which the static_assert above keeps within 32 bits.
    const auto timeout = static_cast<std::uint32_t>(idleTime_.count());
    // ext-idle-notify-v1 is taken whenever the compositor has it; KDE's protocol only otherwise.
    if (globals.idleNotifier) {
        // Static, so the listener outlives every proxy that points to it; built by a lambda so any
        // field not set is zero.
        static const ext_idle_notification_v1_listener listener = [] {
            ext_idle_notification_v1_listener events{};
            events.idled = Idled;
            events.resumed = Resumed;
            return events;
        }();
        notification_ =
            ext_idle_notifier_v1_get_idle_notification(globals.idleNotifier, timeout, seat_);
        ext_idle_notification_v1_add_listener(notification_, &listener, this);
    } else {
        static const org_kde_kwin_idle_timeout_listener listener = [] {
            org_kde_kwin_idle_timeout_listener events{};
            events.idle = KdeIdled;
            events.resumed = KdeResumed;
            return events;
        }();
        // KDE's request takes the seat before the timeout, the reverse order of the ext request.
        kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(globals.kdeIdle, seat_, timeout);
        org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &listener, this);
    }
    // Flushed so the requests reach the compositor now rather than at the next write.
    wayland_->flush();
}

void WaylandIdleSource::stopWatchingSeat() {
    // Each object is destroyed before the seat it was made for; the pointers are cleared
    // afterwards, so a second call, such as the destructor's after a seat change, does nothing
    // more.
    if (notification_) ext_idle_notification_v1_destroy(notification_);
    if (kdeTimeout_) org_kde_kwin_idle_timeout_release(kdeTimeout_);
    if (seat_) wayland::WaylandConnection::ReleaseSeat(seat_);
    notification_ = nullptr;
    kdeTimeout_ = nullptr;
    seat_ = nullptr;
}

// data is the this given to add_listener, so these static functions recover the source from it.
void WaylandIdleSource::Idled(void* data, ext_idle_notification_v1*) {
    static_cast<WaylandIdleSource*>(data)->idled();
}

void WaylandIdleSource::KdeIdled(void* data, org_kde_kwin_idle_timeout*) {
    static_cast<WaylandIdleSource*>(data)->idled();
}

void WaylandIdleSource::idled() {
    if (onIdle) onIdle();
}

}  // namespace kiv::idle
