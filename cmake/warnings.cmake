# The warnings every part of the build is compiled with, the top-level build and the asset
# generator's own build for the build machine alike.
set(BF_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
# GCC 12 at -O3 reports an overlap inside libstdc++'s own string concatenation ("#" + text) that
# cannot happen; it stops the release build (make bench) while debug builds never see it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND BF_WARNINGS -Wno-restrict)
endif()
