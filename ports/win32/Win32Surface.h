#pragma once

// The Windows backend, Win32 and GDI: kiv.scr with the screen-saver switches; the scene on the
// primary monitor and every other covered in black, following monitors that come, go or change
// mode; per-monitor DPI aware (Windows 10 and later), the settings dialog laid out again on a
// change of DPI; one kiv per session; a failed window-system call ends it cleanly.

#include <memory>
#include <string>

#include "platform/Surface.h"
#include "platform/common/PlatformSurface.h"
#include "ports/win32/SingleInstance.h"

namespace kiv::win32 {

class SaverWindow;
class SettingsDialog;

// The drawing surface on Win32 and GDI. All on the thread that made it; the events handed to
// attach() must outlive it.
class Win32Surface final : public PlatformSurface {
  public:
    // What a second Kiv does besides ending: the program decides from its command line.
    enum class SecondInstance { JustEnds, BringsSettingsForward };

    // `instance` is the program's HINSTANCE.
    Win32Surface(void* instance, std::string commandLine, SecondInstance secondInstance);
    ~Win32Surface() override;

    // The thread's message loop, for while the settings dialog is open.
    int runEventLoop();

    void load(FormId form) override;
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
    void messageBox(const std::string& text) override;
    [[noreturn]] void endProcess() override;
    bool previousInstance() override;

  private:
    void destroy(FormId form) override;
    // Takes the messages there are, the settings dialog's keys through the dialog.
    void dispatchPending();
    // Before the saver's windows go: until every key pressed over them is up, at most 2 s.
    void waitUntilKeysUp();
    // The clean end after a failed Win32 call, with status 1.
    [[noreturn]] void fail(const std::string& reason);

    void* instance_;
    const SecondInstance secondInstance_;
    std::string failure_;  // why the program ends, when it fails
    std::unique_ptr<SaverWindow> saver_;
    std::unique_ptr<SettingsDialog> dialog_;
    SingleInstance singleInstance_;
};

}  // namespace kiv::win32
