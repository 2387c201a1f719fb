# Builds the Debian package of the build in BUILD_DIR with CPACK, unpacks it
# into STAGING/deb and checks it: its control fields, the same files with the
# same bytes as `cmake --install --strip --prefix /usr` gives, stripped
# programs, and its cubegen-cli, given no -t, writing the same script from
# its own example set as the build's CLI writes from EXAMPLES. WINDOW is 1
# when the window was built; VERSION the project's.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${status}): ${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${STAGING})
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${STAGING}/out)
file(GLOB debs ${STAGING}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()

# Control fields: the name, the version, and dependencies found in the
# binaries (the C library for both programs, Qt's widgets for the window).
run(dpkg-deb -f ${debs} Package Version Depends)
set(control "${out}")
foreach(pattern "Package: cubegen\n" "Version: ${VERSION}\n" "Depends: [^\n]*libc6 ")
  if(NOT control MATCHES "${pattern}")
    message(FATAL_ERROR "the package's control lacks ${pattern}:\n${control}")
  endif()
endforeach()
if(WINDOW AND NOT control MATCHES "Depends: [^\n]*libqt6widgets6")
  message(FATAL_ERROR "the package does not depend on Qt's widgets:\n${control}")
endif()

# The same files as `cmake --install`, byte for byte.
run(dpkg-deb -x ${debs} ${STAGING}/deb)
run(${CMAKE_COMMAND} -E env DESTDIR=${STAGING}/install
  ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr --strip)
file(GLOB_RECURSE packaged LIST_DIRECTORIES false RELATIVE ${STAGING}/deb ${STAGING}/deb/*)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${STAGING}/install
  ${STAGING}/install/*)
list(SORT packaged)
list(SORT installed)
if(NOT packaged STREQUAL installed)
  message(FATAL_ERROR "the package and cmake --install differ:\n"
    "package: ${packaged}\ncmake --install: ${installed}")
endif()
foreach(path IN LISTS packaged)
  file(SHA256 ${STAGING}/deb/${path} a)
  file(SHA256 ${STAGING}/install/${path} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${path} differs between the package and cmake --install")
  endif()
endforeach()

set(programs cubegen-cli)
if(WINDOW)
  list(APPEND programs cubegen)
endif()
foreach(program IN LISTS programs)
  set(path ${STAGING}/deb/usr/bin/${program})
  run(file -b ${path})
  if(NOT out MATCHES ", stripped")
    message(FATAL_ERROR "the package's ${program} is not stripped: ${out}")
  endif()
  # Help and version need no display, so the window's program starts here too.
  run(${path} --version)
  if(NOT out STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "the package's ${program} --version says: ${out}")
  endif()
endforeach()

# Installed, the command finds the example set the package carries: run with
# no -t by a user who has no set of their own, from another folder, it
# writes the same script as the build's from the source tree's examples.
set(home ${STAGING}/home)
file(MAKE_DIRECTORY ${home})
set(as_user ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home})
execute_process(COMMAND ${as_user} ${STAGING}/deb/usr/bin/cubegen-cli -o ${STAGING}/packaged.s
  WORKING_DIRECTORY ${home} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the package's cubegen-cli without -t failed (${status}): ${err}")
endif()
run(${CLI} -t ${EXAMPLES} -o ${STAGING}/built.s)
file(SHA256 ${STAGING}/packaged.s a)
file(SHA256 ${STAGING}/built.s b)
file(SIZE ${STAGING}/packaged.s size)
if(NOT a STREQUAL b OR size LESS 100000)
  message(FATAL_ERROR "the package's cubegen-cli wrote another script (${size} bytes)")
endif()
# Its example set is complete.
run(${as_user} ${STAGING}/deb/usr/bin/cubegen-cli -c)
message(STATUS "${debs}: ${count} package, ${control}")
