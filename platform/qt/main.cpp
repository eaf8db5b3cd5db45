#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/DisplayChoice.h"
#include "platform/qt/HostWindowRequest.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/SignalWatch.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/Usage.h"
#include "platform/qt/X11Host.h"
#include "shell/Program.h"
#include "platform/common/User32StandIn.h"

namespace {

// The arguments joined by single blanks, taken before Qt removes the options it knows.
std::string ArgumentText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

void ShowPointer(bool visible) {
    if (visible)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

[[noreturn]] void Fail(kiv::QtSurface& surface, int status, const std::string& message) {
    std::fprintf(stderr, "kiv: %s\n", message.c_str());
    surface.exitWith(status);
}

// The window a screen-saver host named for kiv to draw in; nothing for a window of kiv's own.
std::unique_ptr<kiv::X11Host> OpenHostWindow(kiv::QtSurface& surface,
                                             const kiv::HostWindowRequest& request) {
    using Kind = kiv::HostWindowRequest::Kind;
    if (request.kind == Kind::None) return nullptr;
    if (request.kind == Kind::Malformed)
        Fail(surface, 2, "not a window ID: '" + request.text + "'");
    auto host = kiv::X11Host::Open(request.window);
    if (!host) Fail(surface, 1, "no X window " + std::to_string(request.window) + " to draw in");
    return host;
}

}  // namespace

int main(int argc, char** argv) {
    if (kiv::AnswerInformationRequest(argc, argv)) return 0;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const kiv::HostWindowRequest hostRequest =
        kiv::RequestedHostWindow(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    const kiv::DisplayChoice display = kiv::ChooseDisplay();
    const std::string scope = kiv::InstanceScope(display.scope, hostRequest.window);

    // Started when a window or a message is first needed, so that /p and a second instance
    // end without a display. Made before the surface, so that they outlive its windows.
    std::optional<QApplication> app;
    std::optional<kiv::SignalWatch> signalWatch;

    kiv::QtSurface surface(ArgumentText(argc, argv), scope);
    kiv::User32StandIn user32;
    kiv::Program program(surface, user32);
    surface.setGuiStarter([&] {
        if (!display.problem.empty()) Fail(surface, 1, display.problem);
        kiv::UseDisplay(display);
        app.emplace(argc, argv);
        QApplication::setApplicationName("Kiv");
        signalWatch.emplace([&surface](int) { surface.closeFromOutside(); });
        std::unique_ptr<kiv::X11Host> host = OpenHostWindow(surface, hostRequest);
        if (!host) user32.onPointerVisibilityChanged = ShowPointer;  // else the host's business
        surface.attachGui(std::move(host));
    });

    program.Main();
    surface.exitWith(app ? app->exec() : 0);
}
