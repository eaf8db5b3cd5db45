// The saver module: everything of kiv that shows a window, loaded by the program only when a
// window is needed. The saver on a Wayland compositor, and a Wayland lock's background, are
// drawn by kiv's own Wayland backend; the rest (X11, a host's window, the settings dialog and
// the message) by the Qt backend.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/User32StandIn.h"
#include "ports/qt/DisplayChoice.h"
#include "ports/qt/HostWindowRequest.h"
#include "ports/qt/QtSurface.h"
#include "ports/wayland/WaylandSurface.h"
#include "programs/kiv-saver/SaverEntry.h"
#include "shell/Program.h"

namespace {

bool AsksForBackground(int argc, char** argv) {
    return argc >= 2 && std::string_view(argv[1]) == "--background";
}

// The saver's mode, full screen of its own, on a display that is Wayland's: the lock scope of
// that display; nothing otherwise.
std::string WaylandSaverScope(int argc, char** argv) {
    std::string text;  // as the shell reads it: the arguments joined by single blanks
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    if (kiv::OpensSettingsDialog(text) || kiv::ModeKey(text) == "/A") return "";
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto host = kiv::qt::RequestedHostWindow(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    if (host.kind != kiv::qt::HostWindowRequest::Kind::None) return "";
    const kiv::qt::DisplayChoice display = kiv::qt::ChooseDisplay();
    return display.platform.starts_with("wayland") ? display.scope : "";
}

// The saver's run ends the process; so does any other mode on this backend.
void Run(kiv::wayland::WaylandSurface& surface, kiv::User32StandIn& user32) {
    kiv::Program program(surface, user32);
    program.Main();
    surface.exitWith(0);
}

}  // namespace

void KIV_SAVER_ENTRY(int argc, char** argv) {
    kiv::User32StandIn user32;
    if (AsksForBackground(argc, argv))
        Run(*kiv::wayland::WaylandSurface::Background(argc, argv), user32);
    if (std::string scope = WaylandSaverScope(argc, argv); !scope.empty())
        Run(*kiv::wayland::WaylandSurface::Saver(argc, argv, std::move(scope)), user32);
    kiv::qt::QtSurface surface(argc, argv, &user32);
    kiv::Program program(surface, user32);
    program.Main();
    surface.exitWith(surface.runEventLoop());
}
