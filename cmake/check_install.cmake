# Installs the build in BUILD_DIR into the empty folder PREFIX and checks the
# result. WINDOW is 1 when the window was built; APP_ID the desktop entry's
# id; VALIDATE is the path of desktop-file-validate, or empty/NOTFOUND to
# skip that check.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()

set(examples ${PREFIX}/share/cubegen/templates)
set(expected
  bin/cubegen-cli
  share/man/man1/cubegen-cli.1.gz
  share/bash-completion/completions/cubegen-cli
  share/doc/cubegen/copyright
  share/doc/cubegen/changelog.gz
  share/doc/cubegen/templates.md
  share/doc/cubegen/cube-map.svg
  share/cubegen/templates/1.s
  share/cubegen/templates/2.s
  share/cubegen/templates/3.s
  share/cubegen/templates/4.s)
if(WINDOW)
  list(APPEND expected
    bin/cubegen
    share/man/man1/cubegen.1.gz
    share/bash-completion/completions/cubegen
    share/applications/${APP_ID}.desktop
    share/icons/hicolor/scalable/apps/cubegen.svg
    share/metainfo/${APP_ID}.metainfo.xml)
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

if(WINDOW)
  set(desktop ${PREFIX}/share/applications/${APP_ID}.desktop)
  file(STRINGS ${desktop} entry)
  foreach(line "Name=cubegen" "Exec=cubegen" "Icon=cubegen" "Categories=Development;")
    if(NOT line IN_LIST entry)
      message(FATAL_ERROR "the desktop entry lacks the line ${line}")
    endif()
  endforeach()
  if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${desktop}
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "")
      message(FATAL_ERROR "desktop-file-validate: ${out}")
    endif()
  endif()
endif()

# The installed command, run from elsewhere with no -t by a user who has no
# set of their own, writes a script from the installed examples: it starts
# with the first line of their 1.s and ends with the last handler's closing
# brace.
set(home ${PREFIX}/home)
file(MAKE_DIRECTORY ${home})
set(as_user ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home})
execute_process(COMMAND ${as_user} ${PREFIX}/bin/cubegen-cli -o ${PREFIX}/script.s
  WORKING_DIRECTORY /
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed cubegen-cli failed (${status}): ${err}")
endif()
# Compared as hex: CMake's strings do not keep the CR of each line break.
file(STRINGS ${examples}/1.s first LIMIT_COUNT 1)
string(HEX "${first}" first)
file(READ ${PREFIX}/script.s script HEX)
string(FIND "${script}" "${first}0d0a" at)
string(LENGTH "${script}" length)
math(EXPR tail "${length} - 6")
string(SUBSTRING "${script}" ${tail} 6 last)
if(NOT at EQUAL 0 OR NOT last STREQUAL "7d0d0a")
  message(FATAL_ERROR "the installed cubegen-cli wrote an unexpected script")
endif()

# The installed examples are complete: the installed check finds nothing missing.
execute_process(COMMAND ${as_user} ${PREFIX}/bin/cubegen-cli -c
  WORKING_DIRECTORY /
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed check reports (${status}): ${out}${err}")
endif()
