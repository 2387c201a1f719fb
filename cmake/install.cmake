# What `cmake --install` puts where: the programs; on Linux also their
# manuals, the command's bash completion and, with the window, its desktop
# entry, icon and AppStream metadata. The example templates and the notes
# for template authors are installed by examples/ and docs/ into the
# documentation folder. cmake/package.cmake makes a Debian package of the
# same files.
include(GNUInstallDirs)

foreach(program cubegen cubegen-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

set(generated ${CMAKE_BINARY_DIR}/data)
if(TARGET cubegen-cli)
  configure_file(${PROJECT_SOURCE_DIR}/data/cubegen-cli.1.in ${generated}/cubegen-cli.1 @ONLY)
  install(FILES ${generated}/cubegen-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/cubegen-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME cubegen-cli)
endif()
if(TARGET cubegen)
  configure_file(${PROJECT_SOURCE_DIR}/data/cubegen.1.in ${generated}/cubegen.1 @ONLY)
  install(FILES ${generated}/cubegen.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/${CUBEGEN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/cubegen.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(${PROJECT_SOURCE_DIR}/data/${CUBEGEN_APP_ID}.metainfo.xml.in
    ${generated}/${CUBEGEN_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${generated}/${CUBEGEN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
# Tests of what ships, which a sanitized build is not.
if(CUBEGEN_TESTS AND TARGET cubegen-cli AND NOT CUBEGEN_SANITIZE)
  include(${CMAKE_CURRENT_LIST_DIR}/install_tests.cmake)
endif()
