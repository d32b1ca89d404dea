# The runner hosts the game as a phone does: it makes, drives and draws it through the embedding
# API and watches it through read-only views, so none of its files draws with the engine's renderer,
# sets what the engine draws with, replaces scenes itself or reaches the engine's context (which
# the session keeps for tests that build scenes of their own).
file(GLOB sources ${DESKTOP}/*.cpp ${DESKTOP}/*.h)
set(faults "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "engine/render/|setRenderer|engine::Renderer|runFirst|stage\\.replace|[.>]context\\(\\)")
  list(FILTER lines EXCLUDE REGEX "Session::context\\(\\)")   # the one door, kept for tests
  foreach(line ${lines})
    get_filename_component(name ${source} NAME)
    string(STRIP "${line}" line)
    string(APPEND faults "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "the runner reaches past the embedding API:${faults}")
endif()
