# Cross build for 64-bit ARM Linux (the phone's CPU) with Debian's aarch64 toolchain; programs
# built here run under qemu-user, so CTest and GoogleTest's test discovery work unchanged.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#         -DSKIDWAY_TARGET_PREFIX=<folder with the target's libraries>
# scripts/test-arm64 prepares that folder (GoogleTest built for arm64, header-only packages).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The loader and the C library must come from one glibc build. The loader's search begins with
# /lib/aarch64-linux-gnu, which the toolchain's folder lacks, so qemu falls back to the host's:
# where Debian's arm64 libc6 is installed too (a multiarch arm64 package pulls it in), the
# toolchain's loader would take that libc, and the first pthread_create never returns. The search
# path keeps every library the toolchain's own. SKIDWAY_EMULATED tells the few tests that meet a
# limit of the emulator rather than of the CPU.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu
    -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib -E SKIDWAY_EMULATED=qemu-user)

# Libraries and packages come only from the target's folders, never from the host's /usr.
set(SKIDWAY_TARGET_PREFIX "" CACHE PATH "Prefix holding the target's libraries and packages")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKIDWAY_TARGET_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${SKIDWAY_TARGET_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# g++ notes every std::pair<float, float> passed by value that GCC 10.1 changed the ARM calling
# convention of; the whole program is built by one compiler, so the note says nothing here.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
