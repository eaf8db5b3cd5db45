/*
 * Chooses the Qt platform before Qt starts, trying each candidate in turn: X by opening a
 * connection and checking the screen's depth, Wayland by finding Qt's plugin and connecting to the
 * compositor's socket, and any other platform accepted as it stands. ChooseDisplay returns the
 * first candidate with no problem, or else one problem joining the reasons of all that failed.
 * UseDisplay then sets the chosen platform for Qt and for child processes.
 */
#include "ports/qt/DisplayChoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ports/linux/SessionBus.h"
#include "ports/linux/SingleInstance.h"

namespace kiv::qt {
namespace {

// The least depth Qt's raster painting can draw on; 8-bit colour-mapped screens are out.
constexpr int kLeastDepth = 15;

// The platform stays empty, so the choice carries only the reason.
DisplayChoice Problem(std::string problem) {
    DisplayChoice choice;
    choice.problem = std::move(problem);
    return choice;
}

DisplayChoice Chosen(std::string platform, std::string scope) {
    DisplayChoice choice;
    choice.platform = std::move(platform);
    choice.scope = std::move(scope);
    return choice;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Keeps empty parts: "xcb;;wayland" gives "xcb", "" and "wayland", and an empty text gives one
// empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::vector<std::string> PlatformsToTry() {
    const std::string requested = Environment("QT_QPA_PLATFORM");
    // "wayland;xcb" is tried in that order; a session type other than wayland tries X first.
    if (!requested.empty()) return Split(requested, ';');
    if (Environment("XDG_SESSION_TYPE") == "wayland") return {"wayland", "xcb"};
    return {"xcb", "wayland"};
}

DisplayChoice TryX11() {
    const std::string display = Environment("DISPLAY");
    if (display.empty()) return Problem("DISPLAY is not set");
    std::string problem;
    std::shared_ptr<X11Screen> x11 = ConnectToX11(display, problem);
    if (!x11) return Problem(problem);
    if (x11->depth < kLeastDepth)
        return Problem("the X screen DISPLAY=" + display + " is " + std::to_string(x11->depth) +
                       " bits per pixel deep, which is not supported (at least " +
                       std::to_string(kLeastDepth) + " needed)");
    // The scope names the display however it is spelt: DISPLAY=":0.1" gives ":0". The connection
    // is kept in the choice.
    DisplayChoice choice = Chosen("xcb", desktop::X11DisplayScope(display));
    choice.x11 = std::move(x11);
    return choice;
}

// Where libwayland looks: WAYLAND_DISPLAY, "wayland-0" when unset, in XDG_RUNTIME_DIR unless
// it is a full path.
std::string WaylandSocket(const std::string& runtimeDir) {
    std::string name = Environment("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    // A full path, or a missing runtime directory, returns the name unchanged; TryWayland refuses
    // any result that is not absolute.
    if (name.starts_with('/') || runtimeDir.empty()) return name;
    return runtimeDir + "/" + name;
}

bool SocketAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating null, so a path that fills it exactly is refused.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    // Only a listening compositor accepts; a socket file left behind with nobody listening fails
    // here.
    const bool answers =
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return answers;
}

// Qt's Wayland plugin comes in a package of its own (qt6-wayland), which may be missing; Qt would
// abort at start without it.
bool QtHasWaylandPlugin() {
    // QT_PLUGIN_PATH's folders come first, then Qt's own plugin folder; any file matching
    // libqwayland* in one of their platforms folders is enough.
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders)
        if (!QDir(folder + "/platforms").entryList({"libqwayland*"}, QDir::Files).isEmpty())
            return true;
    return false;
}

DisplayChoice TryWayland(const std::string& platform, WaylandDrawer drawer) {
    // kiv's own backend needs no plugin, so the check is skipped for it.
    if (drawer == WaylandDrawer::QtPlugin && !QtHasWaylandPlugin())
        return Problem("Qt's Wayland plugin is not installed (Debian: qt6-wayland)");
    const std::string runtimeDir = Environment("XDG_RUNTIME_DIR");
    const std::string socket = WaylandSocket(runtimeDir);
    // Only what is set is named: libwayland's default name is no setting of the user's.
    const std::string name = Environment("WAYLAND_DISPLAY");
    const std::string named =
        name.empty() ? "WAYLAND_DISPLAY is not set and" : "WAYLAND_DISPLAY=" + name + " but";
    // With neither variable set, the socket stays "wayland-0", which is relative, and the problem
    // reads "WAYLAND_DISPLAY is not set and XDG_RUNTIME_DIR is not set".
    if (!socket.starts_with('/')) return Problem(named + " XDG_RUNTIME_DIR is not set");
    if (!SocketAnswers(socket))
        return Problem(named + " no Wayland compositor answers at " + socket);
    // The platform is kept whole, options included; a socket named wayland-1 inside the runtime
    // directory gives the scope "wayland:wayland-1".
    DisplayChoice choice = Chosen(platform, desktop::WaylandDisplayScope(socket, runtimeDir));
    choice.waylandSocket = socket;
    return choice;
}

DisplayChoice Try(const std::string& platform, WaylandDrawer drawer) {
    // Everything from the first colon on is dropped, so "xcb:opt" is tried as "xcb".
    const std::string name = platform.substr(0, platform.find(':'));  // without its options
    if (name == "xcb") return TryX11();
    // A prefix test, so names beginning with "wayland", such as "wayland-egl", also go to
    // TryWayland.
    if (name.starts_with("wayland")) return TryWayland(platform, drawer);
    return Chosen(platform, "");  // offscreen and the like: nothing to reach
}

}  // namespace

DisplayChoice ChooseDisplay(WaylandDrawer drawer) {
    std::string problems;
    for (const std::string& platform : PlatformsToTry()) {
        // Skips the empty parts that Split keeps.
        if (platform.empty()) continue;
        DisplayChoice choice = Try(platform, drawer);
        if (choice.problem.empty()) return choice;
        // Reasons are joined with "; " in the order the platforms were tried.
        problems += (problems.empty() ? "" : "; ") + choice.problem;
    }
    return Problem("no display to draw on: " + problems);
}

void UseDisplay(const DisplayChoice& choice) {
    // Overwrites any list the user set with the one entry chosen, so Qt does not try again the
    // platforms that failed.
    setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    desktop::KeepSessionBusFromAutolaunching();
}

}  // namespace kiv::qt
