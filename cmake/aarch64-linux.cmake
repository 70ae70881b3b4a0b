# Cross-compiling for aarch64 Linux with Debian's g++-aarch64-linux-gnu,
# against the arm64 libraries installed beside the machine's own
# (tools/packages/aarch64.list). The programs and tests run under
# qemu-user: this machine has no binfmt registration, so ctest and the test
# discovery call qemu-aarch64 themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# The cross C library lives in /usr/aarch64-linux-gnu, the arm64 packages'
# libraries in /usr/lib/aarch64-linux-gnu; headers that do not depend on
# the architecture are shared in /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 packages' .pc files, not the machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# GCC notes on every std::pair<double, double> passed by value that GCC 10
# changed how it passes them; nothing here links objects of an older GCC.
# And GCC 12 for aarch64 sees an array index of -1 in fmt 9's integer
# formatting once it is inlined into the number text (a false alarm that the
# x86-64 build does not raise).
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi -Wno-array-bounds")
