#pragma once

#include <string>

namespace kiv::desktop {

// The command line as the shell reads it: the arguments joined by single blanks. Taken before Qt
// removes the options it knows.
inline std::string ArgumentText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace kiv::desktop
