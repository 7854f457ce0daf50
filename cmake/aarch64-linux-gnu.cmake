# Cross-building for arm64 Linux phones with Debian's cross compiler (crossbuild-essential-arm64)
# against a sysroot of Debian's arm64 packages (tools/phone/make-sysroot.sh). Programs the build runs
# (test discovery, the tests themselves) run under qemu-user with the sysroot as their root.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBRIOLUZ_SYSROOT=<dir> ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT BRIOLUZ_SYSROOT)
    set(BRIOLUZ_SYSROOT $ENV{BRIOLUZ_SYSROOT})
endif()
if(NOT BRIOLUZ_SYSROOT OR NOT EXISTS ${BRIOLUZ_SYSROOT}/usr/include)
    message(FATAL_ERROR "BRIOLUZ_SYSROOT must name the arm64 sysroot (make phone-arm64 makes one)")
endif()
# Try-compile projects get the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRIOLUZ_SYSROOT)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT ${BRIOLUZ_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_FIND_ROOT_PATH ${BRIOLUZ_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and prefixes their paths with the sysroot.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${BRIOLUZ_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${BRIOLUZ_SYSROOT}/usr/lib/pkgconfig:${BRIOLUZ_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${BRIOLUZ_SYSROOT})

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${BRIOLUZ_SYSROOT})
