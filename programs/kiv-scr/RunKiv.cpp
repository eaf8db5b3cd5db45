#include "programs/kiv-scr/RunKiv.h"

#include "ports/win32/Win32Surface.h"
#include "ports/win32/Win32User32.h"
#include "shell/Program.h"
#include "shell/mdlKiv.h"

namespace kiv::win32 {

int RunKiv(HINSTANCE instance, const std::string& arguments) {
    // Asking for the settings again while they are open asks for the open ones.
    Win32Surface surface(instance, arguments,
                         OpensSettingsDialog(arguments)
                             ? Win32Surface::SecondInstance::BringsSettingsForward
                             : Win32Surface::SecondInstance::JustEnds);
    Win32User32 user32;
    Program program(surface, user32);
    program.Main();
    return surface.runEventLoop();
}

}  // namespace kiv::win32
