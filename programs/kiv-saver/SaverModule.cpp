// The saver module: everything of kiv that shows a window, loaded by the program only when a
// window is needed.

#include "platform/common/User32StandIn.h"
#include "ports/qt/QtSurface.h"
#include "programs/kiv-saver/SaverEntry.h"
#include "shell/Program.h"

void KIV_SAVER_ENTRY(int argc, char** argv) {
    kiv::User32StandIn user32;
    kiv::qt::QtSurface surface(argc, argv, &user32);
    kiv::Program program(surface, user32);
    program.Main();
    surface.exitWith(surface.runEventLoop());
}
