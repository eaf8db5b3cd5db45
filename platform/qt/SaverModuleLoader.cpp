#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/qt/SaverModule.h"

namespace kiv::qt {
namespace {

constexpr const char* kModuleName = "kiv-saver.so";

// The program's own folder, however it was started (a hack's link to it included).
std::filesystem::path ProgramFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

int RunSaverModule(int argc, char** argv) {
    const std::filesystem::path folder = ProgramFolder();
    std::string tried;
    // Beside the program in the build; in its folder under the library folder once installed.
    for (const std::filesystem::path& path :
         {folder / kModuleName, folder / KIV_SAVER_MODULE_FROM_PROGRAM}) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            tried += std::string(tried.empty() ? "" : "; ") + dlerror();
            continue;
        }
        using Entry = int (*)(int, char**);
        if (const auto entry = reinterpret_cast<Entry>(dlsym(module, KIV_SAVER_ENTRY_NAME)))
            return entry(argc, argv);
        tried += std::string(tried.empty() ? "" : "; ") + dlerror();
    }
    std::fprintf(stderr, "kiv: cannot load the saver module: %s\n", tried.c_str());
    return 1;
}

}  // namespace kiv::qt
