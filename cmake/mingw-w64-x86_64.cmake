# Cross-builds the Windows programs with mingw-w64 (Debian: g++-mingw-w64-x86-64,
# binutils-mingw-w64-x86-64). The win32 thread model: the programs have one thread, and the
# posix model would link winpthreads into every one of them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KIV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KIV_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${KIV_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${KIV_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KIV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
