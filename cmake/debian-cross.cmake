# What the two ARM toolchains share: Debian's cross compiler for BF_TRIPLE, the target's multiarch
# libraries from the build machine's own root, and qemu-user to run what is built.
# Set BF_TRIPLE, BF_PROCESSOR, BF_QEMU and BF_DEBIAN_ARCH (the target's Debian architecture) first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BF_PROCESSOR})
set(CMAKE_C_COMPILER ${BF_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BF_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${BF_TRIPLE})

# The target's libraries live beside the build machine's in /usr/lib/${BF_TRIPLE}: pkg-config must
# read only their .pc files, or it hands back the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BF_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Libraries and headers of the target only; programs (javac, the host's tools) of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${BF_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Tests, test discovery and build steps that run a target program go through qemu-user. The
# target's loader, C and C++ runtimes and libraries come from its multiarch packages in /: with
# the cross compiler's own older runtime (qemu's -L /usr/${BF_TRIPLE}) a program hangs in the
# first thread it starts.
find_program(BF_QEMU_PROGRAM ${BF_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BF_QEMU_PROGRAM})
