#pragma once

namespace kiv::qt {

// Loads the saver module from where it is installed, else from beside the program as in the
// build, and runs its entry. Returns only when the module cannot be loaded, having said why:
// status 1.
int RunSaverModule(int argc, char** argv);

}  // namespace kiv::qt
