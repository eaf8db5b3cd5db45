#pragma once

// <windows.h> for this backend. Its RGB macro would rewrite the platform contract's RGB
// function, and the contract's colours are already COLORREFs.
#include <windows.h>
#undef RGB
