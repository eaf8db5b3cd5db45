#pragma once

#include <QObject>

#include "ports/linux/AudienceSource.h"

class QWindow;

namespace kiv::qt {

// Where the keyboard is: once the saver's window has had it, its leaving for no window of ours
// means another program took the screen (a locker's grab, a lock screen, another window), and
// the saver gives way as a Windows saver does when activation leaves it. Focus passing between
// our own windows is no leaving, and a window manager slow to give the first focus is waited for.
class ActivationSource final : public QObject, public desktop::AudienceSource {
  public:
    // `saver` must outlive the source.
    explicit ActivationSource(const QWindow* saver);

  private:
    void focusMoved(const QWindow* window);

    const QWindow* saver_;
    bool hadFocus_ = false;
};

}  // namespace kiv::qt
