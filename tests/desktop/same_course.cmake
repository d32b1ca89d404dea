# A run repeats exactly: the same script, options and seed give the same trace byte for byte, a
# run's recording replays to that trace again, and a run given no seed names the one it picked on
# the trace's first line. Inputs: RUNNER and EMULATOR (see runner_command.cmake), SCRIPT (a
# walkthrough from the launch), WORK.
include(${CMAKE_CURRENT_LIST_DIR}/runner_command.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/steady_trace.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Each run on the same fresh data folder: the same options, and nothing stored by the one before.
function(play name)
  file(REMOVE_RECURSE ${WORK}/data)
  execute_process(COMMAND ${runner} --headless --data-dir ${WORK}/data --trace ${WORK}/${name}.jsonl ${ARGN}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (status ${status}); its trace is ${WORK}/${name}.jsonl")
  endif()
endfunction()

# Byte for byte but for the disk's timing (see steady_trace.cmake).
function(same a b why)
  steady_trace(${WORK}/${a}.jsonl one)
  steady_trace(${WORK}/${b}.jsonl other)
  if(NOT one STREQUAL other)
    message(FATAL_ERROR "${why}: ${WORK}/${a}.jsonl and ${WORK}/${b}.jsonl differ")
  endif()
endfunction()

play(first --script ${SCRIPT} --seed 271828 --record ${WORK}/recorded.txt)
play(again --script ${SCRIPT} --seed 271828)
same(first again "the same script and seed")
play(replay --script ${WORK}/recorded.txt --seed 271828)
same(first replay "the recording replayed")

play(unseeded --script ${SCRIPT})
file(STRINGS ${WORK}/unseeded.jsonl lines LIMIT_COUNT 1)
if(NOT lines MATCHES "^\\{\"t\":0.000,\"ev\":\"seed\",\"seed\":[0-9]+\\}$")
  message(FATAL_ERROR "a run without --seed should name its seed first, not: ${lines}")
endif()

# The host's frame rate is the host's: the game runs its own 1/30 s steps from the frame times it
# is handed, so the script plays the same at any rate, a jittery one too.
foreach(host 60 90 120 144 "60;--host-jitter;4" "30;--host-jitter;8")
  string(REPLACE ";" "" name "rate${host}")
  play(${name} --script ${SCRIPT} --seed 271828 --host-rate ${host})
  same(first ${name} "the script at --host-rate ${host}")
endforeach()
