# Cross-builds for 64-bit ARM (the processor of nearly every phone) with the distribution's
# cross compiler and its multiarch arm64 libraries, installed by `tools/setup.sh --arm64`.
# The results run here under user-mode emulation (tools/arm64.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers come only from the arm64 side; the build's own tools from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Tests discovered at build time and run by ctest go through the emulator, which finds the
# arm64 C and C++ run-time libraries where multiarch installs them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
