#pragma once

#include "ports/win32/WinApi.h"

#include <memory>
#include <vector>

#include "platform/Surface.h"
#include "platform/common/PlatformSurface.h"
#include "ports/win32/Canvas.h"
#include "ports/win32/CoverWindow.h"
#include "ports/win32/DisplayWatch.h"
#include "ports/win32/DpiScale.h"
#include "ports/win32/SaverInput.h"
#include "ports/win32/SessionWatch.h"

namespace kiv::win32 {

// frmKiv: a borderless, topmost window over the primary monitor that shows its canvas,
// with every other monitor covered in black while it is shown. Every click, key and mouse
// movement on any of them becomes the form's handlers.
class SaverWindow {
  public:
    SaverWindow(PlatformSurface& surface, HINSTANCE instance);
    ~SaverWindow();
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

    // Whether any Kiv in the session has its saver window open.
    static bool openAnywhere();

    Canvas& picture() { return *canvas_; }
    // The scene's area in twips.
    ScreenTwips sceneSize() const;

    // Shown over the covers, active.
    void showOverScreen();
    void hideFromScreen();
    // Puts the whole picture on screen.
    void refresh();
    // Puts what changed in the canvas on screen; nothing while the display is off.
    void present();
    // Whether a key pressed over the run's windows is still down.
    bool keysHeld() const { return input_.keysHeld(); }
    // Whether the display is off, so that nobody sees the scene.
    bool unseen() const { return display_ && display_->displayOff(); }
    // Asks for no more news of the display and the session, as the program ends.
    void stopWatching();

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void paint(HWND hwnd);
    void followMonitors();
    void followDisplay(WPARAM wParam, LPARAM lParam);
    void cover(const std::vector<MonitorArea>& areas);

    SaverInput input_;
    HINSTANCE instance_;
    // The black windows over every monitor but the scene's, shown and hidden with it.
    std::vector<std::unique_ptr<CoverWindow>> covers_;
    bool shown_ = false;
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;   // the class keeps its own DC, so presenting needs no GetDC
    MonitorArea scene_;  // where the window is, in device pixels
    DpiScale scale_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<DisplayWatch> display_;  // made once the window is
    std::unique_ptr<SessionWatch> session_;  // likewise
};

}  // namespace kiv::win32
