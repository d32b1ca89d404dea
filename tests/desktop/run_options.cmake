# The runner's --assets and --keep-going, as a user runs them: the real binary, headless.
# Inputs: RUNNER and EMULATOR (see runner_command.cmake), WORK (a folder of its own).
include(${CMAKE_CURRENT_LIST_DIR}/runner_command.cmake)
file(REMOVE_RECURSE ${WORK})
# A studio's pack with one picture of the main menu that is not a picture at all.
file(WRITE ${WORK}/pack/mainPage/title.png "not a picture")
file(WRITE ${WORK}/menu.txt "wait 3\nexpect-scene MainMenu\nwait 1\nexpect-scene MainMenu\n")
file(WRITE ${WORK}/missing.txt "wait 3\ntap @nobody\nwait 1\n")

# Runs the runner on SCRIPT with the extra arguments; sets status, err and trace.
function(play name script)
  execute_process(
    COMMAND ${runner} --headless --script ${WORK}/${script} --data-dir ${WORK}/${name}/data
            --trace ${WORK}/${name}/trace.jsonl ${ARGN}
    RESULT_VARIABLE status ERROR_VARIABLE err)
  file(STRINGS ${WORK}/${name}/trace.jsonl errors REGEX "\"ev\":\"error\"")
  list(LENGTH errors count)
  set(status ${status} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(traced ${count} PARENT_SCOPE)
endfunction()

function(expect name)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${name}: \"${ARGN}\" does not hold; status ${status}, standard error:\n${err}")
  endif()
endfunction()

# The pack is looked up first: its broken picture stops a plain run at the step it happened in.
play(stops menu.txt --assets ${WORK}/pack)
expect(stops status EQUAL 1)
string(FIND "${err}" "menu.txt:1: an error was reported" at)
expect(stops at GREATER -1)
string(FIND "${err}" "mainPage/title.png" at)
expect(stops at GREATER -1)

# Keeping going, the run reaches its end, each error printed and traced, and says how many.
play(goes_on menu.txt --assets ${WORK}/pack --keep-going)
expect(goes_on status EQUAL 1)
expect(goes_on traced GREATER 0)
string(REGEX MATCH "menu.txt: ([0-9]+) error lines? (was|were) reported; the run went on past them" summary "${err}")
expect(goes_on summary)
expect(goes_on CMAKE_MATCH_1 EQUAL traced)

# A step that cannot be played still stops at once, with its line.
play(unplayable missing.txt --keep-going)
expect(unplayable status EQUAL 1)
string(FIND "${err}" "missing.txt:2: no node @nobody" at)
expect(unplayable at GREATER -1)

# Without the pack the same script plays clean.
play(clean menu.txt --keep-going)
expect(clean status EQUAL 0)
expect(clean traced EQUAL 0)

# A data folder that cannot be made: the store's line, from before the trace was open, is in the
# trace too, and the game plays on with its store in memory.
file(MAKE_DIRECTORY ${WORK}/unwritable)
file(WRITE ${WORK}/unwritable/blocked "a file where the data folder's parent should be")
play(unwritable menu.txt --data-dir ${WORK}/unwritable/blocked/data)
expect(unwritable status EQUAL 0)
expect(unwritable traced EQUAL 1)
file(STRINGS ${WORK}/unwritable/trace.jsonl stored REGEX "\"ev\":\"error\".*store: .*in memory")
expect(unwritable stored)

# --audio writes the run's sound: a 16-bit stereo 48 kHz WAV as long as the run's 4 s of game
# (its header says so), with sound in it (the splash's effect, the menu's music).
play(heard menu.txt --audio ${WORK}/heard/run.wav)
expect(heard status EQUAL 0)
file(SIZE ${WORK}/heard/run.wav bytes)
math(EXPR seconds_x100 "(${bytes} - 44) * 100 / (48000 * 4)")
expect(heard seconds_x100 GREATER_EQUAL 400)
expect(heard seconds_x100 LESS_EQUAL 410)
file(READ ${WORK}/heard/run.wav header LIMIT 44 HEX)
string(SUBSTRING "${header}" 0 8 riff)
expect(heard riff STREQUAL "52494646")
file(READ ${WORK}/heard/run.wav middle OFFSET 384000 LIMIT 192000 HEX)
string(REGEX MATCH "[1-9a-f]" sounding "${middle}")
expect(heard sounding)
