# Cross-compiling the 64-bit Windows programs with Debian's mingw-w64
# (g++-mingw-w64-x86-64-win32): the same sources as the 32-bit build, for
# machines whose Wine can run only 64-bit code.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(PELMOR_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
