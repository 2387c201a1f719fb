# What `cmake --install` puts where: the two programs, the desktop entry and
# its icon. The example templates and the notes for template authors are
# installed by examples/ and docs/ into the documentation folder.
include(GNUInstallDirs)

foreach(program cubegen cubegen-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/cubegen.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/cubegen.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Installs into a fresh staging folder and checks that everything arrived and
# that the installed command writes a script from the installed examples.
if(TARGET cubegen-cli)
  find_program(CUBEGEN_DESKTOP_FILE_VALIDATE desktop-file-validate)
  add_test(NAME install_into_staging_folder
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DPREFIX=${CMAKE_BINARY_DIR}/install-test
      -DWINDOW=$<TARGET_EXISTS:cubegen>
      -DVALIDATE=${CUBEGEN_DESKTOP_FILE_VALIDATE}
      -P ${CMAKE_CURRENT_LIST_DIR}/check_install.cmake)
endif()
