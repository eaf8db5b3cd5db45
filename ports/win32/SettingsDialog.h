#pragma once

#include "ports/win32/WinApi.h"

#include <utility>
#include <vector>

#include "platform/DialogLayout.h"
#include "platform/common/PlatformSurface.h"

namespace kiv::win32 {

// frmKiv2, laid out from the contract's table of controls in twips. A plain window, not a dialog
// box: the form has no default or cancel button, so Return and Escape do nothing of their
// own, while the message pump's IsDialogMessage still gives Tab and the access keys. Its size,
// controls and font follow the dots per inch of the monitor it is on.
class SettingsDialog {
  public:
    SettingsDialog(PlatformSurface& surface, HINSTANCE instance);
    ~SettingsDialog();
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    // Brings the open settings dialog of the Kiv that runs already to the front, unless that
    // one is showing its saver. Called by a second Kiv asked for the settings, which Windows
    // lets take the foreground since the user just started it.
    static void bringOpenOneForward();

    HWND hwnd() const { return hwnd_; }
    void show();
    void hide();
    void refresh();

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void addControls(HINSTANCE instance);
    // Sizes the window and places the controls for the DPI, with the window's top-left corner
    // at `origin`, or where it is for none, and gives the controls the message font for it.
    void layOut(int dotsPerInch, const POINT* origin);
    void placeControls(int dotsPerInch);
    void useFont(int dotsPerInch);
    void unload();

    PlatformSurface& surface_;
    HWND hwnd_ = nullptr;
    // In tab order, each with the place it is laid out at.
    std::vector<std::pair<DialogControl, HWND>> controls_;
    HWND focused_ = nullptr;  // the control that had the focus when the dialog was last active
    HFONT font_ = nullptr;
};

}  // namespace kiv::win32
