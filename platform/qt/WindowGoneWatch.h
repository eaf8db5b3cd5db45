#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <set>

namespace kiv {

// Word when one of the watched X windows is destroyed, by whatever client: kiv's own windows
// (Qt listens for their structure events already) and a host's (X11Host asks for them).
class WindowGoneWatch final : public QAbstractNativeEventFilter {
  public:
    explicit WindowGoneWatch(std::function<void()> onGone);
    ~WindowGoneWatch() override;

    void watch(std::uintptr_t window) { windows_.insert(static_cast<std::uint32_t>(window)); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    std::function<void()> onGone_;
    std::set<std::uint32_t> windows_;
};

}  // namespace kiv
