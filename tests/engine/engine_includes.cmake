# Fails, naming each file, when an engine file outside engine.cpp and engine/app/ includes
# engine/engine.h.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp)
set(offenders)
foreach(source ${sources})
  if(source STREQUAL "engine/engine.cpp" OR source STREQUAL "engine/engine.h" OR source MATCHES "^engine/app/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?engine\\.h[\">]")   # also "../engine.h"
  if(lines)
    list(APPEND offenders ${source})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " named)
  message(FATAL_ERROR "engine/engine.h is included by engine files that should take their services when made:\n  ${named}")
endif()
list(LENGTH sources count)
message(STATUS "${count} engine files checked; engine/engine.h only in engine.cpp and engine/app/")
