# Plays one walkthrough headless on a fresh writable folder and checks its trace for errors.
# Inputs: RUNNER and EMULATOR (see runner_command.cmake), SCRIPT (the walkthrough), WORK (a folder
# of its own).
include(${CMAKE_CURRENT_LIST_DIR}/runner_command.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${runner} --headless --script ${SCRIPT} --data-dir ${WORK}/data --trace ${WORK}/trace.jsonl
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (status ${status}); the trace is ${WORK}/trace.jsonl")
endif()
# The runner stops at the first error event itself; this checks the trace it leaves says the same.
file(STRINGS ${WORK}/trace.jsonl errors REGEX "\"ev\":\"error\"")
if(errors)
  list(GET errors 0 first)
  message(FATAL_ERROR "${SCRIPT}: an error event in the trace: ${first}")
endif()
