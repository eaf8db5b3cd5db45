#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

namespace kiv {

// A window of another X client that kiv draws inside, such as the xscreensaver daemon's:
// its size, a QWindow for it to parent ours, and word when it, or our window in it, is gone.
class X11Host final : public QAbstractNativeEventFilter {
  public:
    // Nothing when the application is not on X11 or there is no such window.
    static std::unique_ptr<X11Host> Open(std::uint32_t window);
    ~X11Host() override;

    QSize size() const { return size_; }
    QWindow* window() const { return window_; }

    // Reports the end of our window inside the host's too.
    void watch(std::uintptr_t ourWindow) { ourWindow_ = static_cast<std::uint32_t>(ourWindow); }
    // Leaves the pointer's look over our window to the host: Qt gives a shown window an arrow.
    void leavePointerToHost();
    std::function<void()> onGone;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    X11Host(std::uint32_t id, QSize size);

    std::uint32_t id_;
    QSize size_;
    QWindow* window_;
    std::uint32_t ourWindow_ = 0;
};

}  // namespace kiv
