#pragma once

#include "ports/win32/WinApi.h"

#include "platform/common/HeldKeys.h"
#include "platform/common/PlatformSurface.h"
#include "ports/win32/DpiScale.h"

namespace kiv::win32 {

// What every window of a saver run, the scene's and the black covers of the other monitors,
// does with input and with being taken away: a click or a turn of the wheel, a key or a mouse
// movement goes to frmKiv's handlers, a movement in the scene window's logical pixels
// wherever it happened, so that it compares with the first one recorded; another program
// taking the screen, a close, the session's lock or disconnection or its end unloads the form.
// It keeps the keys pressed over the run's windows until they are up, so that the saver's end
// can wait for the rest of a chord.
class SaverInput {
  public:
    explicit SaverInput(PlatformSurface& surface) : surface_(surface) {}

    // The window whose client area mouse positions are given in, and its scale.
    void setScene(HWND scene, DpiScale scale);

    // Handles the message if it is one of those, leaving what the window procedure returns in
    // `result`; false for any other message.
    bool handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Whether a key pressed over the run's windows is still down.
    bool keysHeld() const { return held_.any(); }

  private:
    void mouseMove(HWND window, WPARAM wParam, LPARAM lParam) const;
    void keyDown(WPARAM virtualKey, LPARAM lParam);
    void unload() const;

    PlatformSurface& surface_;
    HWND scene_ = nullptr;
    DpiScale scale_;
    HeldKeys held_;  // by virtual key
};

}  // namespace kiv::win32
