#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/SingleInstance.h"
#include "platform/common/FullPeriodRandom.h"
#include "platform/common/MonitorLayout.h"
#include "platform/Surface.h"

namespace kiv {

class Canvas;
class CoverWindow;
class SaverWindow;
class SettingsDialog;
class WindowGoneWatch;
class X11Host;

// The drawing surface on Qt Widgets. The events handed to attach() must outlive it.
class QtSurface final : public Surface {
  public:
    // `instanceScope`: what one instance is allowed per (see SingleInstance).
    QtSurface(std::string commandLine, std::string instanceScope);
    ~QtSurface() override;

    // Called when a window or a message box is first needed: makes the QApplication, then
    // calls attachGui. Until then the surface needs no display.
    void setGuiStarter(std::function<void()> startGui) { startGui_ = std::move(startGui); }
    // The GUI is up; with a host, the saver window is drawn inside the host's window, at its
    // size.
    void attachGui(std::unique_ptr<X11Host> host);

    // Ends the program as its own window's close would: the saver's unload, else the
    // dialog's, else at once. For a signal, or a host window gone.
    void closeFromOutside();

    void attach(SurfaceEvents& events) override;

    void load(FormId form) override;
    void unload(FormId form) override;
    void show(FormId form) override;
    void hide(FormId form) override;
    void refresh(FormId form) override;
    void clear(FormId form) override;

    void setForeColor(std::int32_t colour) override;
    void setFontSize(float points) override;
    void line(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, std::int32_t colour) override;
    void circle(float x, float y, float radius, std::int32_t colour) override;
    void print(const std::string& text, std::int32_t number) override;
    ScreenTwips screenSize() override;

    void yield() override;
    void randomize() override;
    float rnd() override;
    void messageBox(const std::string& text) override;
    [[noreturn]] void endProcess() override;
    // Ends the process at once with this status, its instance lock let go and removed.
    [[noreturn]] void exitWith(int status);
    bool previousInstance() override;
    std::string commandLine() override;

  private:
    void startGui();
    MonitorAssignment monitorsNow() const;
    void followScreens();
    // At load, and after a change of monitors or of the host's size: the scene's area covered,
    // with a new, black picture if its size changed, and every other monitor covered in black.
    void layOutMonitors(const MonitorAssignment& monitors);
    void showCovers();

    std::string commandLine_;
    SurfaceEvents* events_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<SaverWindow> saver_;
    std::vector<std::unique_ptr<CoverWindow>> covers_;
    std::unique_ptr<SettingsDialog> dialog_;
    std::function<void()> startGui_;
    bool guiStarted_ = false;
    std::unique_ptr<X11Host> host_;
    std::unique_ptr<WindowGoneWatch> goneWatch_;
    FullPeriodRandom random_;
    SingleInstance instance_;
};

}  // namespace kiv
