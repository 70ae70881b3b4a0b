# Cross-compiling the 32-bit Windows program with Debian's mingw-w64
# (g++-mingw-w64-i686-win32).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(PELMOR_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${PELMOR_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${PELMOR_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${PELMOR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PELMOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Doubles in SSE2 registers, not the x87 stack: x87 keeps intermediates in
# 80 bits, which would make the last digit of a result differ from the
# 64-bit builds that the tests pin down.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The executables must run from a bare Windows: no libgcc or libstdc++ DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
