# What the shipped library shows the world, read from the built file:
#   -DCHECK=exports  its dynamic symbols are its entry points and nothing else, every entry point
#                    is there, and no folder of the build machine is written in it
#   -DCHECK=needs    it needs only libc, libm, the C++ runtime, libpng, zlib, libdeflate, Jansson,
#                    SQLite, libmpg123 and speexdsp (and what the toolchain itself adds), and it does
#                    need the two its mixer plays through, so its sound is its own: no SDL
# Arguments: -DLIBRARY=... -DSOURCE_DIR=... -DBINARY_DIR=... -DREADELF=... -DOBJCOPY=...
cmake_minimum_required(VERSION 3.25)

function(fail text)
  message(FATAL_ERROR "${LIBRARY}: ${text}")
endfunction()

if(CHECK STREQUAL "exports")
  execute_process(COMMAND ${READELF} --dyn-syms --wide ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("readelf cannot read it")
  endif()
  string(REPLACE "\n" ";" rows "${table}")
  set(exported)
  foreach(row ${rows})
    # Num: Value Size Type Bind Vis Ndx Name -- defined (not UND) global or weak symbols only
    if(row MATCHES "^ *[0-9]+: +[0-9a-f]+ +[0-9]+ +[A-Z_]+ +(GLOBAL|WEAK) +[A-Z]+ +([0-9]+|ABS) +([^ @]+)")
      list(APPEND exported ${CMAKE_MATCH_3})
    endif()
  endforeach()
  set(unexpected)
  foreach(name ${exported})
    if(NOT name MATCHES "^(JNI_OnLoad|SendMessageWithParams|bobbinfair_[a-z_]+)$")
      list(APPEND unexpected ${name})
    endif()
  endforeach()
  if(unexpected)
    list(LENGTH unexpected count)
    list(SUBLIST unexpected 0 10 some)
    fail("${count} symbols besides the entry points are exported, e.g. ${some}")
  endif()
  foreach(needed JNI_OnLoad SendMessageWithParams bobbinfair_version bobbinfair_create bobbinfair_start bobbinfair_frame bobbinfair_touch
                 bobbinfair_key bobbinfair_pause bobbinfair_resume bobbinfair_deliver bobbinfair_destroy)
    if(NOT needed IN_LIST exported)
      fail("the entry point ${needed} is not exported")
    endif()
  endforeach()

  # Debugging sections are not shipped (a release strips them), so only what loads is read.
  set(stripped ${BINARY_DIR}/library-stripped.so)
  execute_process(COMMAND ${OBJCOPY} --strip-debug ${LIBRARY} ${stripped} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("objcopy cannot strip it")
  endif()
  file(STRINGS ${stripped} texts REGEX "/")
  foreach(folder ${SOURCE_DIR} ${BINARY_DIR})
    foreach(text ${texts})
      string(FIND "${text}" "${folder}" at)
      if(NOT at EQUAL -1)
        string(SUBSTRING "${text}" ${at} 120 shown)
        fail("it holds the build machine's folder ${folder}: \"${shown}\"")
      endif()
    endforeach()
  endforeach()
  file(REMOVE ${stripped})
elseif(CHECK STREQUAL "needs")
  execute_process(COMMAND ${READELF} -d --wide ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("readelf cannot read it")
  endif()
  # What it may need, by name without the ".so" and its version: a new dependency of the library
  # is one more name in the last row.
  set(allowed
    libc libm libdl libpthread librt                             # libc, with the parts older systems keep apart
    libstdc++ libc++ libc++abi libunwind libgcc_s libatomic      # the C++ runtime and the toolchain's support
    ld-linux ld-linux-x86-64 ld-linux-aarch64 ld-linux-armhf ld-android liblog   # loaders, the device's log
    libpng16 libz libdeflate libjansson libsqlite3 libmpg123 libspeexdsp)   # the library's own dependencies
  string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needs "${table}")
  set(unexpected)
  set(stems)
  foreach(need ${needs})
    string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" name "${need}")
    string(REGEX REPLACE "\\.so(\\..*)?$" "" stem "${name}")
    list(APPEND stems ${stem})
    if(NOT stem IN_LIST allowed)
      list(APPEND unexpected ${name})
    endif()
  endforeach()
  foreach(mixing libmpg123 libspeexdsp)
    if(NOT mixing IN_LIST stems)
      fail("it does not need ${mixing}: its mixer does not decode or resample on its own")
    endif()
  endforeach()
  if(unexpected)
    list(JOIN unexpected ", " unexpected)
    fail("it needs ${unexpected}, beyond libc, libm, the C++ runtime, libpng, zlib, Jansson, SQLite, libmpg123 and speexdsp")
  endif()
else()
  message(FATAL_ERROR "CHECK must be exports or needs")
endif()
