#pragma once

#include <filesystem>

namespace kiv::qt {

// This program's own file, however it was started (a hack's link to it included), and even
// once a purge or an upgrade has removed it; argv0 where the kernel will not say.
std::filesystem::path ThisProgram(const char* argv0);

}  // namespace kiv::qt
