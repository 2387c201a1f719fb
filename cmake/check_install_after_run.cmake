# After ./run alone, `cmake --install` and `cpack -G DEB` (which installs the
# same way) find every file they take from the build folder: a folder
# configured as ./run configures it holds them all once the targets ./run
# builds are built, so whatever else install takes must be made by the
# configure step itself.
#   cmake -DSOURCE_DIR=... -DSCRATCH=dir -DSCINTILLA_DIR=... -DNINJA=... -P check_install_after_run.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE_DIR}/scripts/setup.sh setup)
if(NOT setup MATCHES "\ncubegen_run_targets=\\(([^)]*)\\)")
  message(FATAL_ERROR "scripts/setup.sh names no cubegen_run_targets")
endif()
string(REGEX REPLACE "[ \t\n]+" ";" targets "${CMAKE_MATCH_1}")
list(REMOVE_ITEM targets "")

# Configured as scripts/setup.sh does for ./run (no tests), and not built.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH} -G Ninja
    -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUBEGEN_TESTS=OFF
    -DCUBEGEN_SCINTILLA_DIR=${SCINTILLA_DIR}
  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "configuring as ./run does failed:\n${errors}")
endif()

# The files the ./run targets make, as Ninja lists them.
set(built "")
foreach(target ${targets})
  execute_process(COMMAND ${NINJA} -C ${SCRATCH} -t query ${target}
    OUTPUT_VARIABLE query RESULT_VARIABLE failed)
  if(failed OR NOT query MATCHES "input: phony\n(.*)\n  outputs:")
    message(FATAL_ERROR "./run's target ${target} is not in the build:\n${query}")
  endif()
  string(REGEX MATCHALL "[^ \n]+" outputs "${CMAKE_MATCH_1}")
  foreach(output ${outputs})
    list(APPEND built ${SCRATCH}/${output})
  endforeach()
endforeach()

# Every build-folder file the install scripts name.
file(GLOB_RECURSE scripts ${SCRATCH}/cmake_install.cmake)
set(missing "")
foreach(script ${scripts})
  file(READ ${script} text)
  # (A name made of variables, the install manifest's, is what install writes.)
  string(REGEX MATCHALL "\"${SCRATCH}/[^\"$]+\"" named "${text}")
  foreach(path ${named})
    string(REPLACE "\"" "" path ${path})
    if(NOT path IN_LIST built AND NOT EXISTS ${path})
      list(APPEND missing ${path})
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
if(missing)
  list(REMOVE_DUPLICATES missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "installed, but neither configured nor built by ./run (${targets}):\n  ${missing}")
endif()
message(STATUS "install after ./run: all files there (${targets} built by ./run)")
