#pragma once

#include "platform/win32/WinApi.h"

#include <memory>

#include "platform/win32/BackBuffer.h"
#include "platform/win32/DpiScale.h"
#include "platform/win32/MonitorCovers.h"
#include "platform/win32/SaverInput.h"
#include "platform/Surface.h"

namespace kiv {

// frmKiv: a borderless, topmost window over the primary monitor that shows its back buffer,
// with every other monitor covered in black while it is shown. Every click, key and mouse
// movement on any of them becomes the form's handlers.
class SaverWindow {
  public:
    SaverWindow(SurfaceEvents& events, HINSTANCE instance);
    ~SaverWindow();
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

    // Whether any Kiv in the session has its saver window open.
    static bool openAnywhere();

    BackBuffer& picture() { return *buffer_; }
    // The scene's area in twips, 15 to a logical pixel.
    ScreenTwips size() const;

    void show();
    void hide();
    void refresh();
    // Puts what changed in the back buffer on screen.
    void present();

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void paint(HWND hwnd);
    void followMonitors();

    SaverInput input_;
    MonitorCovers covers_;
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;   // the class keeps its own DC, so presenting needs no GetDC
    MonitorArea scene_;  // where the window is, in device pixels
    DpiScale scale_;
    std::unique_ptr<BackBuffer> buffer_;
};

}  // namespace kiv
