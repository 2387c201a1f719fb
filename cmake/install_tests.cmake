# Tests of what is installed: `cmake --install` into a staging folder, the
# manuals against --help, the AppStream metadata, the bash completion, and
# the Debian package against `cmake --install` and against lintian.
find_program(CUBEGEN_DESKTOP_FILE_VALIDATE desktop-file-validate)
add_test(NAME install_into_staging_folder
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DPREFIX=${CMAKE_BINARY_DIR}/install-test
    -DWINDOW=$<TARGET_EXISTS:cubegen>
    -DAPP_ID=${CUBEGEN_APP_ID}
    -DVALIDATE=${CUBEGEN_DESKTOP_FILE_VALIDATE}
    -P ${CMAKE_CURRENT_LIST_DIR}/check_install.cmake)

# The README's sequence: ./run, then `cmake --install` or `cpack -G DEB`.
add_test(NAME install_after_run
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DSCRATCH=${CMAKE_BINARY_DIR}/run-test
    -DSCINTILLA_DIR=${CUBEGEN_SCINTILLA_DIR}
    -DNINJA=${CMAKE_MAKE_PROGRAM}
    -P ${CMAKE_CURRENT_LIST_DIR}/check_install_after_run.cmake)
set_tests_properties(install_after_run PROPERTIES TIMEOUT 300)

foreach(program cubegen cubegen-cli)
  if(TARGET ${program})
    add_test(NAME ${program}_manual_matches_help
      COMMAND ${CMAKE_COMMAND}
        -DPROGRAM=$<TARGET_FILE:${program}>
        -DPAGE=${CMAKE_BINARY_DIR}/data/${program}.1
        -P ${CMAKE_CURRENT_LIST_DIR}/check_manual.cmake)
  endif()
endforeach()

if(TARGET cubegen)
  add_test(NAME appstream_metadata_validates
    COMMAND appstreamcli validate --no-net
      ${CMAKE_BINARY_DIR}/data/${CUBEGEN_APP_ID}.metainfo.xml)
endif()

add_test(NAME cubegen_cli_bash_completion
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/cli_completion_test.sh
    ${PROJECT_SOURCE_DIR}/data/cubegen-cli.bash $<TARGET_FILE:cubegen-cli>
    $<$<TARGET_EXISTS:cubegen>:$<TARGET_FILE:cubegen>>)

add_test(NAME debian_package
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DSTAGING=${CMAKE_BINARY_DIR}/package-test
    -DCPACK=${CMAKE_CPACK_COMMAND}
    -DCLI=$<TARGET_FILE:cubegen-cli>
    -DEXAMPLES=${PROJECT_SOURCE_DIR}/examples/templates
    -DWINDOW=$<TARGET_EXISTS:cubegen>
    -DVERSION=${PROJECT_VERSION}
    -P ${CMAKE_CURRENT_LIST_DIR}/check_package.cmake)
set_tests_properties(debian_package PROPERTIES TIMEOUT 300 FIXTURES_SETUP debian_package)

# Debian's own checks of the package that test built: any error or warning
# fails (informational notes do not).
find_program(CUBEGEN_LINTIAN lintian)
add_test(NAME debian_package_lintian
  COMMAND ${CMAKE_COMMAND}
    -DLINTIAN=${CUBEGEN_LINTIAN}
    -DPACKAGES=${CMAKE_BINARY_DIR}/package-test/out
    -P ${CMAKE_CURRENT_LIST_DIR}/check_lintian.cmake)
set_tests_properties(debian_package_lintian PROPERTIES
  TIMEOUT 300 FIXTURES_REQUIRED debian_package)
