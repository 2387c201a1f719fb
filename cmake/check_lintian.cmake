# Runs LINTIAN on the Debian package in the folder PACKAGES and fails on any
# error or warning it reports.
cmake_minimum_required(VERSION 3.25)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian not found (scripts/setup.sh installs it)")
endif()
file(GLOB debs ${PACKAGES}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${PACKAGES}, found: ${debs}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --display-info ${debs}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian (${status}):\n${out}${err}")
endif()
message(STATUS "lintian: no error, no warning\n${out}")
