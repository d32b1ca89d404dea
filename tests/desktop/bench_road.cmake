# The game's benchmarks host the game as a phone does: they make, drive and draw it through the
# embedding API and watch it through read-only views, so none of their files draws with the
# engine's renderer, sets what the engine draws with, replaces scenes itself or reaches the
# engine's context (BenchGame's watched() hands the views out; its benchOnlyAddOnTop, the partial
# frame's moving picture, is the one change to a scene past the API).
set(patterns "engine/render/|setRenderer|engine::Renderer|runFirst|stage\\.replace|[.>]context\\(\\)|runtimeOf\\(|engine::get\\(\\)")
# These measure engine parts by themselves, not the game as a host runs it:
set(exempt
  engine_bench.cpp    # a frame's cost with 10,000 nodes, layouts, timelines, particles: no game
  decode_bench.cpp    # the picture decoders side by side: no game
  audio_bench.cpp     # the mixer and the sound decoders: no game
  scene_create.cpp    # a screen's constructor against a cold texture cache: no host call empties
                      # the cache or waits for a screen's pictures
  draw_list.cpp       # the pixman baseline: the frame's picture calls, recorded by the engine's
                      # read-only walk of the scene
)
include(${CMAKE_CURRENT_LIST_DIR}/matching_lines.cmake)
file(GLOB sources ${BENCH}/*.cpp ${BENCH}/*.h)
set(faults "")
foreach(source ${sources})
  get_filename_component(name ${source} NAME)
  list(FIND exempt ${name} skip)
  if(skip EQUAL -1)
    matching_lines(${source} "${patterns}" "engine::Context& watched\\(" faults)   # the one door
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "a game benchmark reaches past the embedding API:${faults}")
endif()
