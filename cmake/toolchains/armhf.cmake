# Cross-build for 32-bit ARM (armhf) with Debian's cross compilers and the armhf libraries installed through
# multiarch (scripts/setup-arm). Tests run under qemu-arm through CTest's emulator property.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(GULMORA_TRIPLET arm-linux-gnueabihf)

set(CMAKE_C_COMPILER ${GULMORA_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GULMORA_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${GULMORA_TRIPLET})

# Headers and libraries of the target only; programs (pkg-config, python) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${GULMORA_TRIPLET} /usr/lib/${GULMORA_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads the armhf .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${GULMORA_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The multiarch loader and libc (libc6:armhf), not the cross-compiler's older copy under /usr/arm-linux-gnueabihf:
# the cross copy beside the multiarch libraries is a second libc of another build, and threads crash on it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
