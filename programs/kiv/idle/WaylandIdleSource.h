#pragma once

#include <QSocketNotifier>
#include <chrono>
#include <memory>
#include <string>

#include "ports/qt/DisplayChoice.h"
#include "programs/kiv/idle/IdleSource.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace kiv::idle {

// The Wayland compositor's own idle notification (ext-idle-notify-v1: sway and the other
// wlroots compositors, KWin, COSMIC, niri; else KDE's older protocol of the same shape, which
// sway 1.7 serves), which honours whatever inhibits idleness there. The compositor reports each
// stretch of idleness once, and the watcher sleeps in between.
class WaylandIdleSource final : public IdleSource {
  public:
    // Null, with the reason in `problem`, where the display is not a Wayland compositor's or it
    // offers no idle notification.
    static std::unique_ptr<IdleSource> Open(const qt::DisplayChoice& display, std::string& problem);
    ~WaylandIdleSource() override;

    void watch(std::chrono::milliseconds idleTime) override;

    // For the protocol's listeners.
    void bind(wl_registry* registry, std::uint32_t name, const char* interface);
    void idled() {
        if (onIdle) onIdle();
    }

  private:
    explicit WaylandIdleSource(wl_display* display);
    void dispatch();

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    ext_idle_notifier_v1* notifier_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle* kdeIdle_ = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
    std::unique_ptr<QSocketNotifier> readable_;
};

}  // namespace kiv::idle
