#pragma once

#include <QBackingStore>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Surface.h"
#include "platform/common/MonitorLayout.h"
#include "platform/common/PlatformSurface.h"
#include "ports/linux/Audience.h"
#include "ports/linux/Canvas.h"
#include "ports/linux/ShownSaver.h"
#include "ports/qt/SaverInput.h"

namespace kiv::qt {

class UnexposedSource;
class CoverWindow;
class X11Host;
class X11RawKeys;

// frmKiv: a borderless, topmost window over the primary monitor that shows its canvas, with
// every other monitor covered in black while it is shown, and which follows monitors that come,
// go or change. Every click, turn of the wheel, key and mouse movement on any of them becomes
// the form's handlers.
// It takes no grab: it has the keyboard as the active window, and gives way when another
// program takes it (a locker), or when the desktop locks the session.
// Inside a host's window (a screen-saver daemon's) it fills that window instead, follows its
// size and leaves all input and the saver's end to the host.
class SaverWindow final : public QWindow, public desktop::ShownSaver {
  public:
    // `host`: null for a window of kiv's own; else it must outlive the saver window.
    SaverWindow(PlatformSurface& surface, X11Host* host);
    ~SaverWindow() override;

    // The size in twips of the scene a saver window would show now: the primary monitor's, or
    // the host window's.
    static ScreenTwips SceneSizeNow(const X11Host* host);

    desktop::Canvas& picture() override { return canvas_; }
    // The scene's size in twips.
    ScreenTwips sceneSize() const;

    // Visible and painted once the window system has mapped it, over the covers, and, on X11,
    // only once no other client holds the input and the saver has the keyboard; input stays
    // queued meanwhile. False, with the window gone from the screen, where the keyboard did not
    // come within a second.
    bool showOverScreen();
    void hideFromScreen();
    // Puts what was drawn since the last presentation on screen, or with refresh() the whole
    // picture, with the window system's next frame: a window that presented at every yield
    // would have the compositor hold more of its buffers, each as large as the screen. What
    // is shown may trail the drawing by a frame.
    void refresh();
    void present() override;
    // Shown, but seen by nobody: the window system does not show it, or the screen is dark.
    bool unseen() const override;
    // How many input events have reached the form's handlers.
    int inputCount() const override { return input_.count(); }
    bool keysHeld() const override { return input_.keysHeld(); }

    // Runs when the screen is taken from the saver: locked, or handed to another program.
    std::function<void()> onTaken;

  protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;

  private:
    // Where the scene goes and which monitors are covered, in logical pixels: hosted, the host
    // window alone.
    static MonitorAssignment MonitorsNow(const X11Host* host);
    void followMonitors();
    // The scene's area covered, with a new, black picture if its size changed, and every other
    // monitor covered in black.
    void layOutMonitors(const MonitorAssignment& monitors);
    void showCovers();
    void waitUntilExposed();
    void waitWhileInputGrabbed() const;
    bool waitForKeyboard();
    bool waitForFocus(std::chrono::milliseconds most);
    void leaveAllUnpresented();
    void presentUnpresented();

    void watchAudience();
    void sightChanged();
    void followExposure();
    void probeFrame();

    SaverInput input_;
    X11Host* const host_;
    desktop::Audience audience_;
    UnexposedSource* unexposed_ = nullptr;  // one of the audience's sources
    desktop::Canvas canvas_;
    QBackingStore store_;
    QRegion unpresented_;  // changed since the last presentation
    QTimer frameProbe_;
    std::vector<std::unique_ptr<CoverWindow>> covers_;
    std::unique_ptr<X11RawKeys> rawKeys_;
};

}  // namespace kiv::qt
