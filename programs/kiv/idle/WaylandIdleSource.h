#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "ports/qt/DisplayChoice.h"
#include "programs/kiv/idle/IdleSource.h"

struct wl_seat;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle_timeout;

namespace kiv::wayland {
class WaylandConnection;
}

namespace kiv::idle {

// The Wayland compositor's own idle notification (ext-idle-notify-v1: sway and the other
// wlroots compositors, KWin, COSMIC, niri; else KDE's older protocol of the same shape, which
// sway 1.7 serves), which honours whatever inhibits idleness there. The compositor reports each
// stretch of idleness once, and the watcher sleeps in between. On the saver's own connection to
// the compositor; a seat that goes and comes back is watched anew.
class WaylandIdleSource final : public IdleSource {
  public:
    // Null, with the reason in `problem`, where the display is not a Wayland compositor's or it
    // offers no idle notification.
    static std::unique_ptr<IdleSource> Open(const qt::DisplayChoice& display, std::string& problem);
    ~WaylandIdleSource() override;

    void watch(std::chrono::milliseconds idleTime) override;

  private:
    explicit WaylandIdleSource(std::unique_ptr<wayland::WaylandConnection> wayland);
    static void Idled(void* data, ext_idle_notification_v1*);
    static void KdeIdled(void* data, org_kde_kwin_idle_timeout*);
    void idled();
    void watchSeat();
    void stopWatchingSeat();

    std::unique_ptr<wayland::WaylandConnection> wayland_;
    std::chrono::milliseconds idleTime_{0};
    wl_seat* seat_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
};

}  // namespace kiv::idle
