# What both mingw-w64 toolchains share; PELMOR_MINGW_PREFIX names the target.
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
# 64-bit builds that the tests pin down. (Already the default on x86-64.)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The executables must run from a bare Windows: no libgcc, libstdc++ or
# winpthread DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
