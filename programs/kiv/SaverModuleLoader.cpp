#include "programs/kiv/SaverModuleLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "programs/kiv-saver/SaverEntry.h"

namespace kiv::qt {

int RunSaverModule(int argc, char** argv, const std::filesystem::path& folder) {
    if (folder.empty()) {
        std::fputs("kiv: cannot find its own folder, and so its saver module\n", stderr);
        return 1;
    }
    // Where it is installed (a folder given in full stays as it is), then beside the program
    // in the build.
    const std::filesystem::path places[] = {
        (folder / KIV_SAVER_MODULE_FOLDER_FROM_PROGRAM / KIV_SAVER_MODULE_NAME).lexically_normal(),
        folder / KIV_SAVER_MODULE_NAME};
    std::string tried;
    for (const std::filesystem::path& path : places) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module) {
            if (const auto entry = reinterpret_cast<SaverEntry>(dlsym(module, kSaverEntryName))) {
                entry(argc, argv);
                std::abort();  // the entry ends the process
            }
        }
        tried += std::string(tried.empty() ? "" : "; ") + dlerror();
    }
    std::fprintf(stderr, "kiv: cannot load the saver module: %s\n", tried.c_str());
    return 1;
}

}  // namespace kiv::qt
