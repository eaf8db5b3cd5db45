// The trace tool's file opening on Windows: the narrow fopen would take the name in the ANSI
// code page, which cannot spell most names.

#include <cstdio>

#include "ports/win32/Utf16.h"
#include "programs/kiv-trace/OpenToRead.h"

namespace kiv {

std::FILE* OpenToRead(const std::string& utf8Path) {
    return _wfopen(win32::Utf16(utf8Path).c_str(), L"r");
}

}  // namespace kiv
