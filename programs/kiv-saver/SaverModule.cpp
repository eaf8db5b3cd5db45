// The saver module: everything of kiv that shows a window, loaded by the program only when a
// window is needed. The saver on a Wayland compositor, and a Wayland lock's background, are
// drawn by kiv's own Wayland backend; the rest (X11, a host's window, the settings dialog and
// the message) by the Qt backend.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/User32StandIn.h"
#include "ports/linux/ArgumentText.h"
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

// The display of the saver's mode, full screen of its own; none for the other modes, whose
// windows are Qt's wherever they are.
std::optional<kiv::qt::DisplayChoice> SaverDisplay(int argc, char** argv) {
    const std::string text = kiv::desktop::ArgumentText(argc, argv);
    if (kiv::OpensSettingsDialog(text) || kiv::ModeKey(text) == "/A") return std::nullopt;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto host = kiv::qt::RequestedHostWindow(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    if (host.kind != kiv::qt::HostWindowRequest::Kind::None) return std::nullopt;
    return kiv::qt::ChooseDisplay(kiv::qt::WaylandDrawer::OwnBackend);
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
    // Held until the Qt backend has a connection of its own: an X server whose last client
    // leaves may reset, and refuse the next one meanwhile.
    const std::optional<kiv::qt::DisplayChoice> display = SaverDisplay(argc, argv);
    if (display && display->platform.starts_with("wayland"))
        Run(*kiv::wayland::WaylandSurface::Saver(argc, argv, display->scope), user32);
    kiv::qt::QtSurface surface(argc, argv, &user32);
    kiv::Program program(surface, user32);
    program.Main();
    surface.exitWith(surface.runEventLoop());
}
