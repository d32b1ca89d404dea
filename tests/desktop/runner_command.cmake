# The runner's command line for the scripts that start it: RUNNER (the binary), started through
# EMULATOR (the target's emulator in a cross build, words separated by spaces; empty otherwise).
separate_arguments(runner UNIX_COMMAND "${EMULATOR}")
list(APPEND runner ${RUNNER})
