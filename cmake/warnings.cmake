# The warnings every part of the build is compiled with, the top-level build and the asset
# generator's own build for the build machine alike.
# A warning stops our own builds; in an app's build, whose compiler may warn of more, it is shown.
option(BF_WERROR "Treat warnings as errors" ${PROJECT_IS_TOP_LEVEL})
set(BF_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(BF_WERROR)
  list(APPEND BF_WARNINGS -Werror)
endif()
# GCC 12 at -O3 reports an overlap inside libstdc++'s own string concatenation ("#" + text) that
# cannot happen; it stops the release build (make bench) while debug builds never see it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND BF_WARNINGS -Wno-restrict)
endif()
