/*
 * Skips the program name and the blanks after it, returning the rest unchanged.
 */
#include "ports/win32/ArgumentText.h"

namespace kiv::win32 {

std::wstring ArgumentText(std::wstring_view commandLine) {
    std::size_t at = 0;
    bool quoted = false;
    // Blanks inside quotes stay in the name: "C:\a b\k.exe" /s yields /s.
    while (at < commandLine.size() && (commandLine[at] > L' ' || quoted)) {
        if (commandLine[at] == L'"') quoted = !quoted;
        ++at;
    }
    while (at < commandLine.size() && commandLine[at] <= L' ') ++at;
    return std::wstring(commandLine.substr(at));
}

}  // namespace kiv::win32
