#pragma once

#include <filesystem>

namespace kiv::qt {

// Loads the saver module from where it is installed, else from beside the program in its
// `folder` as in the build, and runs its entry. Returns only when the module cannot be loaded,
// having said why: status 1.
int RunSaverModule(int argc, char** argv, const std::filesystem::path& folder);

}  // namespace kiv::qt
