#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

namespace kiv {

// A window of another X client that kiv draws inside, such as the xscreensaver daemon's: its
// size, which follows the window's, and a QWindow for it to parent ours.
class X11Host final : public QAbstractNativeEventFilter {
  public:
    // Nothing when the application is not on X11 or there is no such window.
    static std::unique_ptr<X11Host> Open(std::uint32_t window);
    ~X11Host() override;

    std::uint32_t id() const { return id_; }
    QSize size() const { return size_; }
    QWindow* window() const { return window_; }
    std::function<void()> onResized;

    // Leaves the pointer's look over our window to the host: Qt gives a shown window an arrow.
    void leavePointerToHost(std::uintptr_t ourWindow);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    X11Host(std::uint32_t id, QSize size);

    std::uint32_t id_;
    QSize size_;
    QWindow* window_;
};

}  // namespace kiv
