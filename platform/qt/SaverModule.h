#pragma once

// The saver module's one entry: runs the program's modes that need Qt's GUI (the saver, the
// settings dialog, the message, a second instance's end) and never returns.
#define KIV_SAVER_ENTRY kiv_run_saver_program
#define KIV_SAVER_ENTRY_NAME "kiv_run_saver_program"

namespace kiv::qt {

// Loads the saver module from beside the program, else from where it is installed, and runs
// its entry. Returns only when the module cannot be loaded, having said why: status 1.
int RunSaverModule(int argc, char** argv);

}  // namespace kiv::qt
