# 64-bit ARM (arm64) with Debian's cross compiler; tests run under qemu-aarch64.
set(BF_TRIPLE aarch64-linux-gnu)
set(BF_PROCESSOR aarch64)
set(BF_QEMU qemu-aarch64)
set(BF_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
