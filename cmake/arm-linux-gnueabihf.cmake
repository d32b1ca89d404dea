# 32-bit ARM with hardware floating point (armhf) with Debian's cross compiler; tests run under
# qemu-arm.
set(BF_TRIPLE arm-linux-gnueabihf)
set(BF_PROCESSOR armv7-a)
set(BF_QEMU qemu-arm)
set(BF_DEBIAN_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
