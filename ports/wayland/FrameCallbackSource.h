#pragma once

#include <QTimer>
#include <chrono>

#include "ports/linux/AudienceSource.h"

namespace kiv::wayland {

// The compositor's frame callbacks as a witness: a picture with something new that is not
// shown within its bound (asleep, locked, hidden) leaves the screen dark until its callback
// comes. A picture with nothing new proves nothing either way, as a compositor may answer it
// only when it draws again.
class FrameCallbackSource final : public desktop::AudienceSource {
  public:
    FrameCallbackSource() {
        overdue_.setSingleShot(true);
        QObject::connect(&overdue_, &QTimer::timeout, &overdue_,
                         [this] { report(desktop::Sight::Dark); });
    }

    // A new picture went to the compositor, which shows it within `bound` if anyone sees it.
    void newPictureSent(std::chrono::milliseconds bound) { overdue_.start(bound); }
    void frameShown() {
        overdue_.stop();
        report(desktop::Sight::Seen);
    }

  private:
    QTimer overdue_;
};

}  // namespace kiv::wayland
