// kiv, the saver on Linux: X11 and Wayland, full screen on the primary monitor with every other
// covered in black, or inside a window a screen-saver daemon names; any device pixel ratio;
// SIGTERM, SIGINT and SIGHUP end it its own way. With --idle, it starts itself as the saver
// whenever the session has been idle that long.

#include <filesystem>

#include "programs/kiv/SaverModuleLoader.h"
#include "programs/kiv/ThisProgram.h"
#include "programs/kiv/Usage.h"
#include "programs/kiv/idle/RunIdleWatcher.h"

int main(int argc, char** argv) {
    if (kiv::qt::AnswerInformationRequest(argc, argv)) return 0;
    // Found first: a purge of the package may remove it at any moment after, and a watcher's
    // saver that can then no longer start should still be named.
    const std::filesystem::path program = kiv::qt::ThisProgram(argv[0]);
    if (kiv::qt::AsksForIdleWatcher(argc, argv))
        return kiv::idle::RunIdleWatcher(argc, argv, program.string());
    return kiv::qt::RunSaverModule(argc, argv, program.parent_path());
}
