# Regenerates the cube map into FRESH and compares it with COMMITTED. EMULATOR
# runs MAP in a cross build (Wine for Windows).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${EMULATOR} ${MAP} ${FRESH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cubegen-map failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${FRESH}
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} differs from what the cube model's tables give now "
    "(${FRESH}). Regenerate it: bin/cubegen-map docs/cube-map.svg")
endif()
