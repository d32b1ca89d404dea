# How the build finds a library the game links. Each is found the first way that works:
#   1. its CMake package (find_package CONFIG), as the library's own CMake build installs it: an
#      app's build (an NDK build, say) points at its own builds with <package>_DIR or CMAKE_PREFIX_PATH;
#   2. its pkg-config module, as Debian's -dev packages give it;
#   3. CMake's own Find module, which takes that module's hints (SQLite3_INCLUDE_DIR, ...);
#   4. its header and library file, looked up by name, or named by the hints
#      BF_<name>_INCLUDE_DIR and BF_<name>_LIBRARY (for a library with no CMake package);
# and becomes the target bf::<name>, the only name the rest of the build uses for it.
#
#   bf_dependency(<name> [CONFIG <package> <target>...] [PKG_CONFIG <module>...]
#                        [MODULE <package> <target>] [FILES <header> <library>])
#
# CONFIG's targets are those the package may define, the first one defined is linked (a library
# built shared, or static). Configure prints one line per library saying where it came from.
function(bf_dependency name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "CONFIG;PKG_CONFIG;MODULE;FILES")
  if(TARGET bf::${name})
    return()
  endif()
  set(found "")
  set(tried "")
  if(arg_CONFIG)
    list(POP_FRONT arg_CONFIG package)
    find_package(${package} CONFIG QUIET)
    foreach(target IN LISTS arg_CONFIG)
      if(TARGET ${target})
        set(found ${target})
        set(from "its CMake package ${${package}_CONFIG}")
        break()
      endif()
    endforeach()
    list(APPEND tried "a CMake package ${package} (${package}_DIR or CMAKE_PREFIX_PATH)")
  endif()
  if(NOT found AND arg_PKG_CONFIG)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(BF_PC_${name} QUIET IMPORTED_TARGET GLOBAL ${arg_PKG_CONFIG})
      if(BF_PC_${name}_FOUND)
        set(found PkgConfig::BF_PC_${name})
        set(from "pkg-config's ${arg_PKG_CONFIG}")
      endif()
    endif()
    list(APPEND tried "pkg-config's ${arg_PKG_CONFIG}")
  endif()
  if(NOT found AND arg_MODULE)
    list(POP_FRONT arg_MODULE package)
    find_package(${package} MODULE QUIET)
    if(TARGET ${arg_MODULE})
      set(found ${arg_MODULE})
      set(from "CMake's Find${package}")
    endif()
    list(APPEND tried "CMake's Find${package}")
  endif()
  if(NOT found AND arg_FILES)
    list(GET arg_FILES 0 header)
    list(GET arg_FILES 1 library)
    find_path(BF_${name}_INCLUDE_DIR ${header})
    find_library(BF_${name}_LIBRARY ${library})
    if(BF_${name}_INCLUDE_DIR AND BF_${name}_LIBRARY)
      add_library(bf_files_${name} UNKNOWN IMPORTED)
      set_target_properties(bf_files_${name} PROPERTIES IMPORTED_LOCATION ${BF_${name}_LIBRARY}
                            INTERFACE_INCLUDE_DIRECTORIES ${BF_${name}_INCLUDE_DIR})
      set(found bf_files_${name})
      set(from "${BF_${name}_LIBRARY} and ${BF_${name}_INCLUDE_DIR}")
    endif()
    list(APPEND tried "${header} and lib${library} (BF_${name}_INCLUDE_DIR, BF_${name}_LIBRARY)")
  endif()
  if(NOT found)
    list(JOIN tried ", " tried)
    message(FATAL_ERROR "${name} not found: tried ${tried}")
  endif()
  add_library(bf::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(bf::${name} INTERFACE ${found})
  message(STATUS "${name}: ${from}")
endfunction()

# How each is found: its CMake package and the targets that package may define (as the library's
# own CMake build installs it), its pkg-config module, CMake's Find module, its files. A new
# dependency is one recipe here, and its name in the list below when the game library links it.
set(bf_recipe_jansson CONFIG jansson jansson::jansson PKG_CONFIG jansson FILES jansson.h jansson)
set(bf_recipe_png CONFIG PNG PNG::PNG PNG::png_shared PNG::png_static PKG_CONFIG libpng MODULE PNG PNG::PNG)
set(bf_recipe_deflate CONFIG libdeflate libdeflate::libdeflate_shared libdeflate::libdeflate_static
    PKG_CONFIG libdeflate FILES libdeflate.h deflate)
set(bf_recipe_mpg123 CONFIG mpg123 MPG123::libmpg123 PKG_CONFIG libmpg123 FILES mpg123.h mpg123)
set(bf_recipe_speexdsp PKG_CONFIG speexdsp FILES speex/speex_resampler.h speexdsp)
set(bf_recipe_sqlite3 CONFIG SQLite3 SQLite::SQLite3 MODULE SQLite3 SQLite::SQLite3)

# What the game library links (the engine's public dependencies), by recipe name.
set(BF_LIBRARY_DEPENDENCIES jansson png deflate mpg123 speexdsp sqlite3)

# bf_dependencies(<name>...): finds each by its recipe.
function(bf_dependencies)
  foreach(name IN LISTS ARGN)
    if(NOT DEFINED bf_recipe_${name})
      message(FATAL_ERROR "no recipe for the dependency ${name} in cmake/dependencies.cmake")
    endif()
    bf_dependency(${name} ${bf_recipe_${name}})
  endforeach()
endfunction()
