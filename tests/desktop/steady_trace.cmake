# steady_trace(FILE OUT): the trace's text without what depends on the disk's timing rather than on
# the game: whether a store write was in the file when it returned ("saved") and the later
# "store-saved" lines. Everything else the game does is kept.
function(steady_trace file out)
  file(READ ${file} text)
  string(REGEX REPLACE ",\"saved\":(true|false)" "" text "${text}")
  string(REGEX REPLACE "[^\n]*\"ev\":\"store-saved\"[^\n]*\n" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
