#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/HostWindow.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/SignalWatch.h"
#include "platform/qt/X11Host.h"
#include "shell/Program.h"
#include "shell/User32StandIn.h"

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

// The window a screen-saver host named for kiv to draw in; nothing for a window of kiv's own.
// Exits when the host asked for a window that cannot be had.
std::unique_ptr<kiv::X11Host> OpenHostWindow(const std::vector<std::string>& arguments) {
    const kiv::HostWindowRequest request =
        kiv::RequestedHostWindow(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    using Kind = kiv::HostWindowRequest::Kind;
    if (request.kind == Kind::None) return nullptr;
    if (request.kind == Kind::Malformed) {
        std::fprintf(stderr, "kiv: not a window ID: '%s'\n", request.text.c_str());
        std::exit(2);
    }
    auto host = kiv::X11Host::Open(request.window);
    if (!host) {
        std::fprintf(stderr, "kiv: no X window 0x%x to draw in\n", request.window);
        std::exit(1);
    }
    return host;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string argumentText = ArgumentText(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kiv");

    std::unique_ptr<kiv::X11Host> host = OpenHostWindow(arguments);
    const bool hosted = host != nullptr;
    kiv::QtSurface surface(argumentText, std::move(host));
    kiv::SignalWatch signalWatch([&surface](int) { surface.closeFromOutside(); });
    kiv::User32StandIn user32;
    if (!hosted) user32.onPointerVisibilityChanged = ShowPointer;  // else the host's business
    kiv::Program program(surface, user32);
    program.Main();
    return app.exec();
}
