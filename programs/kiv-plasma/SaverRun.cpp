/*
 * Builds the program first, then loads the saver form directly instead of running Main.
 */
#include "programs/kiv-plasma/SaverRun.h"

#include "shell/Program.h"

namespace kiv {

void RunSaverWindow(Surface& surface, User32& user32) {
    Program program(surface, user32);
    surface.load(FormId::frmKiv);
}

}  // namespace kiv
