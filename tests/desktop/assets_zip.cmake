# The whole pack from a zip file (--assets-zip, read through the embedding API's asset reader as an
# app reads its package) plays the whole game as the folders do: the same trace, the same picture
# of every scene, and no error line. Inputs: RUNNER and EMULATOR (see runner_command.cmake), ZIP,
# WORK.
include(${CMAKE_CURRENT_LIST_DIR}/runner_command.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/steady_trace.cmake)
file(REMOVE_RECURSE ${WORK})

# Headless from the launch, each in its own folder (the scene pictures go to out/ there).
function(play name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  execute_process(COMMAND ${runner} --headless --seed 7 --data-dir ${WORK}/${name}/data --trace ${WORK}/${name}.jsonl ${ARGN}
                  WORKING_DIRECTORY ${WORK}/${name} RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (status ${status}); its trace is ${WORK}/${name}.jsonl")
  endif()
  steady_trace(${WORK}/${name}.jsonl text)
  string(REPLACE "${WORK}/${name}/data" "DATA" text "${text}")   # the photo's path
  set(${name} "${text}" PARENT_SCOPE)
endfunction()

play(folders)
play(zipped --assets-zip ${ZIP})
if(NOT folders STREQUAL zipped)
  message(FATAL_ERROR "the zipped pack plays another game: ${WORK}/folders.jsonl and ${WORK}/zipped.jsonl differ")
endif()
if(zipped MATCHES "\"ev\":\"error\"")
  message(FATAL_ERROR "the zipped pack gave error lines: ${WORK}/zipped.jsonl")
endif()
file(GLOB shots RELATIVE ${WORK}/folders/out ${WORK}/folders/out/*.png)
list(LENGTH shots count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} scene pictures in ${WORK}/folders/out")
endif()
foreach(shot ${shots})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/folders/out/${shot} ${WORK}/zipped/out/${shot}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the scene picture ${shot} differs between the folders and the zipped pack")
  endif()
endforeach()
message(STATUS "the zipped pack played the same game: ${count} scene pictures alike")
