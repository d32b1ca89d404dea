# clang 14 with LLVM's C++ runtime (libc++, libc++abi) instead of libstdc++: the same code against
# a second standard library. C++ libraries the build links must be built against libc++ too (the
# Makefile builds GoogleTest from Debian's sources this way).
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-stdlib=libc++ -lc++abi")
endforeach()
