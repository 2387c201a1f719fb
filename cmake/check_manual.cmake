# Checks the manual PAGE of PROGRAM: `man -l` shows it without a warning,
# and every option that `PROGRAM --help` names appears in it.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --help
  RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed (${status}): ${err}")
endif()

# A wide page and no hyphenation: an option never breaks across lines.
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=200 LC_ALL=C.UTF-8
    man --warnings -l ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR page STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} failed (${status}): ${err}")
endif()

# An option is "-" or "--" and a letter after a space, a comma, a bracket or
# "|" (so the "-D" of "3-D" is no option). Brackets become spaces first: in
# a CMake list they would hold items together.
string(REGEX REPLACE "[][]" " " help "${help}")
string(REGEX MATCHALL "[ ,|\n]--?[A-Za-z][-A-Za-z]*" options "${help}")
list(TRANSFORM options REPLACE "^[ ,|\n]" "")
list(REMOVE_DUPLICATES options)
if(NOT "-h" IN_LIST options OR NOT "--version" IN_LIST options)
  message(FATAL_ERROR "no options found in the help of ${PROGRAM}: ${options}")
endif()
set(missing)
foreach(option IN LISTS options)
  string(REGEX MATCH "(^|[^-A-Za-z])${option}([^-A-Za-z]|$)" found "${page}")
  if(found STREQUAL "")
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "options in ${PROGRAM} --help but not in ${PAGE}: ${missing}")
endif()
message(STATUS "${PAGE}: ${options}")
