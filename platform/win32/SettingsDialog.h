#pragma once

#include "platform/win32/WinApi.h"

#include "shell/Surface.h"

namespace kiv {

// frmKiv2, laid out from the shell's table of controls in twips. A plain window, not a dialog
// box: the form has no default or cancel button, so Return and Escape do nothing of their
// own, while the message pump's IsDialogMessage still gives Tab and the access keys.
class SettingsDialog {
  public:
    SettingsDialog(SurfaceEvents& events, HINSTANCE instance);
    ~SettingsDialog();
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    HWND hwnd() const { return hwnd_; }
    void show();
    void hide();
    void refresh();

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void addControls(HINSTANCE instance, int dotsPerInch);
    void unload();

    SurfaceEvents& events_;
    HWND hwnd_ = nullptr;
    HWND firstInTabOrder_ = nullptr;
    HFONT font_ = nullptr;
};

}  // namespace kiv
