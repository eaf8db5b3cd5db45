// kiv, the saver on Linux: X11 and Wayland, full screen on the primary monitor with every other
// covered in black, or inside a window a screen-saver daemon names; any device pixel ratio;
// SIGTERM, SIGINT and SIGHUP end it its own way.

#include "platform/common/User32StandIn.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/Usage.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
    if (kiv::qt::AnswerInformationRequest(argc, argv)) return 0;
    kiv::User32StandIn user32;
    kiv::qt::QtSurface surface(argc, argv, &user32);
    kiv::Program program(surface, user32);
    program.Main();
    surface.exitWith(surface.runEventLoop());
}
