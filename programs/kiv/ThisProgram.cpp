#include "programs/kiv/ThisProgram.h"

#include <string>
#include <system_error>

namespace kiv::qt {

std::filesystem::path ThisProgram(const char* argv0) {
    std::error_code error;
    std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) return argv0;
    const std::string deleted = " (deleted)";  // what the kernel adds once the file is gone
    if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    return path;
}

}  // namespace kiv::qt
