#pragma once

#include <QTimer>
#include <chrono>

#include "ports/linux/AudienceSource.h"

namespace kiv::wayland {

// The compositor's frame callbacks as a witness. A new picture not shown within its bound
// (outputs asleep, a lock over it) leaves the screen dark until its callback comes. A callback
// asked for with nothing new proves something only where the compositor has answered one such
// while nothing else was on its way: many answer it only when they draw anyway, and a saver
// that waited for them would stand still in full view.
class FrameCallbackSource final : public desktop::AudienceSource {
  public:
    FrameCallbackSource() {
        overdue_.setSingleShot(true);
        QObject::connect(&overdue_, &QTimer::timeout, &overdue_,
                         [this] { report(desktop::Sight::Dark); });
    }

    // A new picture went to the compositor, which shows it within `bound` if anyone sees it.
    void newPictureSent(std::chrono::milliseconds bound) {
        pictureOnItsWay_ = true;
        askedQuietly_ = false;
        overdue_.start(bound);
    }
    void pictureShown() {
        pictureOnItsWay_ = false;
        seen();
    }

    // A callback was asked for with nothing new to show.
    void callbackAsked(std::chrono::milliseconds bound) {
        askedQuietly_ = !pictureOnItsWay_;
        if (answersQuietly_ && !overdue_.isActive()) overdue_.start(bound);
    }
    void callbackAnswered() {
        if (askedQuietly_) answersQuietly_ = true;
        seen();
    }

  private:
    void seen() {
        overdue_.stop();
        report(desktop::Sight::Seen);
    }

    QTimer overdue_;
    bool pictureOnItsWay_ = false;
    bool askedQuietly_ = false;
    bool answersQuietly_ = false;
};

}  // namespace kiv::wayland
