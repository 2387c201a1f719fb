# What `cmake --install` puts where: the programs; on Linux also their
# manuals, the programs' bash completion, the copyright file and changelog
# and, with the window, its desktop entry, icon and AppStream metadata. The
# example templates are installed by examples/ into share/cubegen/templates,
# the notes for template authors by docs/ into the documentation folder.
# cmake/package.cmake makes a Debian package of the same files; on Windows,
# cmake/windows_package.cmake a zip and an installer.
include(GNUInstallDirs)

foreach(program cubegen cubegen-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

set(generated ${CMAKE_BINARY_DIR}/data)

# Installs SOURCE, configured into the build's data/NAME, as NAME.gz in
# DESTINATION: compressed as Debian's policy asks of manuals and changelogs,
# at the highest level and without the name and time in the header (-9n), so
# the same source always gives the same bytes. It is compressed when the
# build is configured, so that `cmake --install` and `cpack` need nothing
# built but the programs (./run builds only those).
find_program(CUBEGEN_GZIP gzip REQUIRED)
function(cubegen_install_gzipped source name destination)
  configure_file(${source} ${generated}/${name} @ONLY)
  execute_process(COMMAND ${CUBEGEN_GZIP} -9nkf ${generated}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${generated}/${name}")
  endif()
  install(FILES ${generated}/${name}.gz DESTINATION ${destination})
endfunction()

# The licence and the history of the package, where Debian looks for them:
# the copyright file in its machine-readable form and the changelog of a
# native package.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
cubegen_install_gzipped(${PROJECT_SOURCE_DIR}/data/debian/changelog changelog ${CMAKE_INSTALL_DOCDIR})

# The section both manuals give on where the templates are read from.
file(READ ${PROJECT_SOURCE_DIR}/data/template_folders.man TEMPLATE_FOLDERS)
string(CONFIGURE "${TEMPLATE_FOLDERS}" TEMPLATE_FOLDERS @ONLY)
string(STRIP "${TEMPLATE_FOLDERS}" TEMPLATE_FOLDERS)
if(TARGET cubegen-cli)
  cubegen_install_gzipped(${PROJECT_SOURCE_DIR}/data/cubegen-cli.1.in cubegen-cli.1
    ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/cubegen-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME cubegen-cli)
endif()
if(TARGET cubegen)
  cubegen_install_gzipped(${PROJECT_SOURCE_DIR}/data/cubegen.1.in cubegen.1
    ${CMAKE_INSTALL_MANDIR}/man1)
  # The window's completion is the command's file, which serves both.
  install(FILES ${PROJECT_SOURCE_DIR}/data/cubegen-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME cubegen)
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
