# The zip and the installer made by cpack, then tried under Wine against the
# Linux build's script (tests/e2e/windows_packages_wine_e2e.py): the zip
# unpacked, the installer run silently, then its registered uninstaller.
add_test(NAME windows_packages
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    -B ${CMAKE_BINARY_DIR}/package-test)
set_tests_properties(windows_packages PROPERTIES TIMEOUT 300 FIXTURES_SETUP windows_packages)

set(package ${CMAKE_BINARY_DIR}/package-test/${CUBEGEN_PACKAGE_FILE})
foreach(form zip installer)
  if(form STREQUAL zip)
    set(file ${package}.zip)
  else()
    set(file ${package}.exe)
  endif()
  add_test(NAME windows_${form}_wine
    COMMAND ${CUBEGEN_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/e2e/windows_packages_wine_e2e.py
      ${form} --package ${file} --reference ${CUBEGEN_LINUX_CLI}
      --examples ${PROJECT_SOURCE_DIR}/examples/templates
      --programs ${programs} --start-program ${CUBEGEN_START_PROGRAM}
      --texts ${texts}
      -- ${PROJECT_SOURCE_DIR}/tests/wine_on_display.sh ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(windows_${form}_wine PROPERTIES TIMEOUT 300
    FIXTURES_REQUIRED windows_packages)
endforeach()
