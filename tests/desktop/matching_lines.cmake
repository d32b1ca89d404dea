# matching_lines(FILE MATCH SPARE FAULTS): appends to the variable FAULTS a line "  name: text" for
# each line of FILE that matches MATCH and not SPARE.
# file(STRINGS) hands back a CMake list, so a line holding ";" came back in pieces, and one with an
# unbalanced "[" took the lines after it along; here those characters are kept aside while the
# file is split into lines.
# (The arguments carry a leading underscore so that none hides the caller's variable.)
function(matching_lines _file _match _spare _faults)
  file(READ ${_file} text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  get_filename_component(name ${_file} NAME)
  set(found "${${_faults}}")
  foreach(line IN LISTS lines)
    string(REPLACE "<open>" "[" line "${line}")
    string(REPLACE "<close>" "]" line "${line}")
    string(REPLACE "<semicolon>" ";" line "${line}")
    if(line MATCHES "${_match}" AND NOT line MATCHES "${_spare}")
      string(STRIP "${line}" line)
      string(APPEND found "\n  ${name}: ${line}")
    endif()
  endforeach()
  set(${_faults} "${found}" PARENT_SCOPE)
endfunction()
