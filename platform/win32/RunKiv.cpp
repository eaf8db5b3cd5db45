/*
 * Runs Kiv on Windows. The surface and user32 wrapper go to the shell's Program; once Main has
 * started it, the message loop's result becomes the exit code.
 */
#include "platform/win32/RunKiv.h"

#include "platform/win32/Win32Surface.h"
#include "platform/win32/Win32User32.h"
#include "shell/Program.h"

namespace kiv::win32 {

int RunKiv(HINSTANCE instance, const std::string& arguments) {
    Win32Surface surface(instance, arguments);
    Win32User32 user32;
    Program program(surface, user32);
    program.Main();
    return surface.runEventLoop();
}

}  // namespace kiv::win32
