# The runner hosts the game as a phone does: it makes, drives and draws it through the embedding
# API and watches it through read-only views, so none of its files draws with the engine's renderer,
# sets what the engine draws with, replaces scenes itself or reaches the engine's context (which
# the session keeps for tests that build scenes of their own).
include(${CMAKE_CURRENT_LIST_DIR}/matching_lines.cmake)
file(GLOB sources ${DESKTOP}/*.cpp ${DESKTOP}/*.h)
set(faults "")
foreach(source ${sources})
  matching_lines(${source} "engine/render/|setRenderer|engine::Renderer|runFirst|stage\\.replace|[.>]context\\(\\)"
                 "Session::context\\(\\)" faults)   # the one door, kept for tests
endforeach()
if(faults)
  message(FATAL_ERROR "the runner reaches past the embedding API:${faults}")
endif()
