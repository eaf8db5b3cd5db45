#include "ports/wayland/KeyboardFocusSource.h"

namespace kiv::wayland {

void KeyboardFocusSource::keyboardEntered(const wl_surface* surface) {
    keyboardOn_ = surface;
    hadKeyboard_ = true;
}

void KeyboardFocusSource::keyboardLeft(const wl_surface* surface) {
    keyboardOn_ = nullptr;
    keyboardLeft_ = surface;
    if (hadKeyboard_) later(&KeyboardFocusSource::judgeKeyboard);
}

// A leave and an enter of the same surface are a taking too: a compositor that hands the seat to
// a locker's input inhibitor may give the focus straight back (sway 1.7) while the keys go to
// the locker.
void KeyboardFocusSource::judgeKeyboard() {
    const bool taken = !keyboardOn_ || keyboardOn_ == keyboardLeft_;
    keyboardLeft_ = nullptr;
    if (taken && hadKeyboard_) report(desktop::Sight::Taken);
}

void KeyboardFocusSource::activationChanged(bool anyActivated) {
    activated_ = anyActivated;
    if (activated_)
        hadActivation_ = true;
    else if (hadActivation_)
        later(&KeyboardFocusSource::judgeActivation);
}

void KeyboardFocusSource::judgeActivation() {
    if (!activated_ && hadActivation_) report(desktop::Sight::Taken);
}

void KeyboardFocusSource::surfacesGone() {
    hadKeyboard_ = false;
    hadActivation_ = false;
}

void KeyboardFocusSource::later(void (KeyboardFocusSource::*judge)()) {
    QMetaObject::invokeMethod(
        &queuedCalls_, [this, judge] { (this->*judge)(); }, Qt::QueuedConnection);
}

}  // namespace kiv::wayland
