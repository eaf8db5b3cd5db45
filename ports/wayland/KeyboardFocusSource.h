#pragma once

#include <QObject>

#include "ports/linux/AudienceSource.h"

struct wl_surface;

namespace kiv::wayland {

// The keyboard gone from the saver's surfaces to another program's (a locker's input inhibitor
// or session lock), or, for windows, their activation gone to another's: the screen is taken.
// Only once the run had it: a compositor slow to give it takes nothing. Fed with what the
// compositor said; each change is judged once the events that came with it are handled, since
// focus moving between two surfaces of the run comes as a leave and an enter together.
class KeyboardFocusSource final : public desktop::AudienceSource {
  public:
    // For overlays: the seat's keyboard entered or left one of the run's surfaces.
    void keyboardEntered(const wl_surface* surface);
    void keyboardLeft(const wl_surface* surface);
    // For windows: whether any of the run's windows is activated, after a configure.
    void activationChanged(bool anyActivated);
    // The run's surfaces are gone: what they lose from now on takes nothing.
    void surfacesGone();

  private:
    void judgeKeyboard();
    void judgeActivation();
    void later(void (KeyboardFocusSource::*judge)());

    const wl_surface* keyboardOn_ = nullptr;
    const wl_surface* keyboardLeft_ = nullptr;  // since the last judgement
    bool hadKeyboard_ = false;
    bool activated_ = false;
    bool hadActivation_ = false;
    QObject queuedCalls_;  // the context of the judgements queued, gone with this
};

}  // namespace kiv::wayland
