#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>

#include "ports/linux/AudienceSource.h"

namespace kiv::qt {

// The X server's own screen saver (MIT-SCREEN-SAVER), which blanks every screen over all
// windows: dark while it is on. It tells when it turns on and off.
class XScreenSaverSource final : public desktop::AudienceSource, public QAbstractNativeEventFilter {
  public:
    // Null when the application is not on X11 or the server lacks the extension.
    static std::unique_ptr<XScreenSaverSource> Open();
    ~XScreenSaverSource() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    explicit XScreenSaverSource(std::uint8_t notifyType);

    const std::uint8_t notifyType_;
};

}  // namespace kiv::qt
