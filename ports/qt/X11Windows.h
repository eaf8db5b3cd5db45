#pragma once

// Kiv's concern with X11 windows: those it learns of from the X server, a host's that it draws
// in and any of its own that another client destroys. Qt does the rest (DisplayChoice only
// probes the display before Qt starts).

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "ports/qt/HostWindowRequest.h"

class QWindow;
struct xcb_connection_t;

namespace kiv::qt {

// A window of another X client that kiv draws inside, such as the xscreensaver daemon's: its
// size, which follows the window's, and a QWindow for it to parent ours.
class X11Host final : public QAbstractNativeEventFilter {
  public:
    // Nothing when the application is not on X11 or there is no such window.
    static std::unique_ptr<X11Host> Open(X11WindowId window);
    ~X11Host() override;

    X11WindowId id() const { return id_; }
    QSize size() const { return size_; }
    QWindow* window() const { return window_.get(); }
    std::function<void()> onResized;

    // Leaves the pointer's look over our window to the host: Qt gives a shown window an arrow.
    void leavePointerToHost(std::uintptr_t ourWindow);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    X11Host(X11WindowId id, QSize size);

    X11WindowId id_;
    QSize size_;
    // Ours to delete; deleting it leaves the host's X window as it is.
    std::unique_ptr<QWindow> window_;
};

// Word when one of the watched X windows is destroyed, by whatever client: kiv's own windows
// (Qt listens for their structure events already) and a host's (X11Host asks for them).
class WindowGoneWatch final : public QAbstractNativeEventFilter {
  public:
    explicit WindowGoneWatch(std::function<void()> onGone);
    ~WindowGoneWatch() override;

    void watch(std::uintptr_t window) { windows_.insert(static_cast<X11WindowId>(window)); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    std::function<void()> onGone_;
    std::set<X11WindowId> windows_;
};

}  // namespace kiv::qt
