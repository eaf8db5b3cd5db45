#pragma once

#include "platform/win32/WinApi.h"

#include "platform/win32/BackBuffer.h"
#include "shell/Surface.h"

namespace kiv {

// frmKiv: a borderless, topmost, black window over the primary monitor that shows the back
// buffer and turns every click, key and mouse movement into the form's handlers.
class SaverWindow {
  public:
    SaverWindow(SurfaceEvents& events, BackBuffer& buffer, HINSTANCE instance, int width,
                int height);
    ~SaverWindow();
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    void show();
    void hide();
    void refresh();
    // Puts the given part of the back buffer on screen.
    void present(const RECT& area);

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void paint(HWND hwnd);
    void unload();

    SurfaceEvents& events_;
    BackBuffer& buffer_;
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;  // the class keeps its own DC, so presenting needs no GetDC
};

}  // namespace kiv
