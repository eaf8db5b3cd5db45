#pragma once

// The Linux backend on Qt 6 for X11, and for the settings dialog everywhere: the scene full
// screen on the primary monitor and every other covered in black, following monitors that come
// and go; inside a screen-saver daemon's X window (-root with XSCREENSAVER_WINDOW, -window-id);
// any device pixel ratio; SIGTERM, SIGINT and SIGHUP end it its own way; one kiv per display.
// On Wayland only the dialog's Preview shows its saver window, through Qt's Wayland plugin: what
// is Wayland's here (the frame probe, the blank pointer's image) is kept for that alone.

#include <QApplication>
#include <memory>
#include <optional>
#include <string>

#include "platform/common/User32StandIn.h"
#include "ports/linux/ProgramSurface.h"
#include "ports/qt/DisplayChoice.h"
#include "ports/qt/HostWindowRequest.h"

namespace kiv::qt {

class SaverWindow;
class SettingsDialog;
class WindowGoneWatch;
class X11Host;

// The drawing surface on Qt Widgets. It reads the display to use, the host window and the
// instance lock's scope from the command line and the environment at once, but starts Qt only
// when a window or a message box is first needed, so that /p and a second instance need no
// display. The events handed to attach() must outlive it.
class QtSurface final : public desktop::ProgramSurface {
  public:
    // `user32`: whose pointer calls show and hide the pointer; none for a benchmark.
    QtSurface(int argc, char** argv, User32StandIn* user32);
    ~QtSurface() override;

    // Runs Qt's event loop while the settings dialog is open; returns at once otherwise.
    int runEventLoop();

    void load(FormId form) override;
    void show(FormId form) override;
    void hide(FormId form) override;
    void refresh(FormId form) override;
    void clear(FormId form) override;

    ScreenTwips screenSize() override;

    void messageBox(const std::string& text) override;

  private:
    void destroy(FormId form) override;
    desktop::ShownSaver* shownSaver() override;
    bool dialogLoaded() const override { return dialog_ != nullptr; }
    void startGui();
    // The window a screen-saver host named for kiv to draw in; null for a window of its own.
    std::unique_ptr<X11Host> openHostWindow();

    int argc_;  // Qt keeps a reference to it, which ours outlives
    char** argv_;
    User32StandIn* user32_;
    const HostWindowRequest hostRequest_;
    DisplayChoice display_;
    // Made when first needed, before the windows, so that it outlives them.
    std::optional<QApplication> app_;
    std::unique_ptr<X11Host> host_;  // before the saver window, which it must outlive
    std::unique_ptr<SaverWindow> saver_;
    std::unique_ptr<SettingsDialog> dialog_;
    bool guiStarted_ = false;
    std::unique_ptr<WindowGoneWatch> goneWatch_;
};

}  // namespace kiv::qt
