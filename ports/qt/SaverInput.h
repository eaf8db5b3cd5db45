#pragma once

#include <QEvent>
#include <QWindow>
#include <cstdint>

#include "platform/common/HeldKeys.h"
#include "platform/common/PlatformSurface.h"

class QMouseEvent;

namespace kiv::qt {

// What every window of a saver run, the scene's and the black covers of the other monitors,
// does with input and with being closed: a click or a turn of the wheel, a key or a mouse
// movement goes to frmKiv's handlers, a movement in the scene window's logical pixels
// wherever it happened, so that it compares with the first one recorded; a close unloads the
// form. Inside a host's window, input is the host's: it reaches no handler.
class SaverInput {
  public:
    explicit SaverInput(PlatformSurface& surface) : surface_(surface) {}

    // The window whose position mouse movements are given from, and whether it is hosted.
    void setScene(const QWindow* scene, bool hosted);

    // Handles the event if it is one of those; false for any other.
    bool handle(QEvent* event);
    // A key pressed or released anywhere on the display, by its X keycode and, pressed, its
    // symbol: some never reach our windows as events of their own.
    void keyAnywhere(std::uint32_t keycode, std::uint32_t keysym, bool pressed);
    // How many input events have reached the form's handlers.
    int count() const { return count_; }
    // Whether a key pressed over the run's windows is still down.
    bool keysHeld() const { return held_.any(); }

  private:
    void mouseMove(const QMouseEvent& event) const;
    bool inputHandled();

    PlatformSurface& surface_;
    const QWindow* scene_ = nullptr;
    bool hosted_ = false;
    int count_ = 0;
    HeldKeys held_;
};

}  // namespace kiv::qt
