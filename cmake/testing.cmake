# What the tests need. GoogleTest: the system's build when there is one; in
# a cross build (no GoogleTest for the target system) it is built from the
# sources Debian ships in the googletest package, with the project's compiler.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(CUBEGEN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
  if(NOT CMAKE_CROSSCOMPILING OR NOT EXISTS ${CUBEGEN_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest not found (install libgtest-dev, or googletest for a cross build)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${CUBEGEN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Recent GoogleTest sources name their targets as the installed package does.
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
include(GoogleTest)

# A cross build's programs run under an emulator (Wine, set by
# cmake/mingw-w64.cmake): the build runs each test program once to list its
# tests, and CTest runs them in parallel. Wine's first start in a fresh
# prefix builds it (several seconds) and must not happen in many programs at
# once, so it happens here, once per build folder.
if(CMAKE_CROSSCOMPILING AND CUBEGEN_WINEPREFIX AND NOT EXISTS ${CUBEGEN_WINEPREFIX}/system.reg)
  message(STATUS "Creating the Wine prefix ${CUBEGEN_WINEPREFIX}")
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
    RESULT_VARIABLE wine_result OUTPUT_VARIABLE wine_output ERROR_VARIABLE wine_output)
  if(NOT wine_result EQUAL 0 OR NOT EXISTS ${CUBEGEN_WINEPREFIX}/system.reg)
    message(FATAL_ERROR "Wine could not create its prefix (${wine_result}):\n${wine_output}")
  endif()
endif()
