// Linked into the Windows build of the trace tool: its output must be byte for byte what the
// tool prints elsewhere, so standard output does not turn "\n" into "\r\n".

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const int gBinaryStdout = _setmode(_fileno(stdout), _O_BINARY);

}  // namespace
