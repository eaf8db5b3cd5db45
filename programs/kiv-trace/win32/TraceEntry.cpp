// The entry of kiv-trace on Windows: the arguments arrive in UTF-16, so names in any script
// survive, and go on in UTF-8 like everywhere else.

#include <string>
#include <vector>

#include "ports/win32/Utf16.h"
#include "programs/kiv-trace/TraceMain.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(kiv::win32::Utf8(argv[i]));
    return kiv::TraceMain(args);
}
