#pragma once

// <windows.h> for this backend. Its RGB macro would rewrite the shell's RGB function, and
// the shell's colours are already COLORREFs.
#include <windows.h>
#undef RGB
