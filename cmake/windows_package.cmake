# The two forms Windows users get, made by `cpack` in the Windows build folder:
#   cubegen-VERSION-win64.zip  a portable folder: the programs with the example
#                              set beside them, which the template-folder rule
#                              finds first (their own folder);
#   cubegen-VERSION-win64.exe  a per-user installer (cmake/windows/NSIS.template.in)
#                              into %LOCALAPPDATA%\Programs\cubegen: the programs
#                              in bin\, the example set in share\cubegen\templates,
#                              the rule's last place, so a set of the user's own
#                              in %APPDATA%\cubegen\templates comes first.
# Both carry the licence, a short README and the notes on writing templates
# as text files with CR LF line ends. The installer's layout is what `cmake --install` gives; the zip's is
# the component "portable", which a plain install leaves out.

# The program the Start-menu entry starts: the window when it is built.
if(TARGET cubegen)
  set(CUBEGEN_START_PROGRAM cubegen)
else()
  set(CUBEGEN_START_PROGRAM cubegen-cli)
endif()

set(generated ${CMAKE_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt.in ${generated}/README.txt
  @ONLY NEWLINE_STYLE CRLF)
# The licence's text holds no @NAME@, so configuring only changes its line ends.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${generated}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# The notes for template authors, as text Notepad shows; the installer's
# Finish page and its entry in the list of apps point to them.
set(CUBEGEN_NOTES templates.txt)
# Its text holds no @NAME@ either.
configure_file(${PROJECT_SOURCE_DIR}/docs/templates.md ${generated}/${CUBEGEN_NOTES}
  @ONLY NEWLINE_STYLE CRLF)
set(texts ${generated}/README.txt ${generated}/LICENSE.txt ${generated}/${CUBEGEN_NOTES})
# The window links Scintilla, whose licence asks that its notice come with it.
if(TARGET cubegen)
  # Its text holds no @NAME@ either.
  configure_file(${CUBEGEN_SCINTILLA_DIR}/License.txt ${generated}/Scintilla-License.txt
    @ONLY NEWLINE_STYLE CRLF)
  list(APPEND texts ${generated}/Scintilla-License.txt)
endif()
install(FILES ${texts} DESTINATION .)

set(programs)
foreach(program cubegen cubegen-cli)
  if(TARGET ${program})
    list(APPEND programs ${program})
  endif()
endforeach()
install(TARGETS ${programs} RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${texts} ${PROJECT_SOURCE_DIR}/examples/templates/1.s
  ${PROJECT_SOURCE_DIR}/examples/templates/2.s ${PROJECT_SOURCE_DIR}/examples/templates/3.s
  ${PROJECT_SOURCE_DIR}/examples/templates/4.s
  DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME cubegen)
set(CPACK_PACKAGE_VENDOR "The cubegen developers")
set(CUBEGEN_PACKAGE_FILE cubegen-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${CUBEGEN_PACKAGE_FILE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY cubegen)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY cubegen)
set(CPACK_NSIS_DISPLAY_NAME cubegen)
set(CPACK_NSIS_PACKAGE_NAME cubegen)
set(CPACK_CUBEGEN_START_PROGRAM ${CUBEGEN_START_PROGRAM})
set(CPACK_CUBEGEN_ICON ${CUBEGEN_WINDOWS_ICON})
set(CPACK_CUBEGEN_NOTES ${CUBEGEN_NOTES})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Writes the script of a 3-D puzzle cube from four template files")
# The version in the four numbers a file's version resource holds.
set(CPACK_CUBEGEN_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
# The programs whose running the installer looks for, one line each.
set(CPACK_CUBEGEN_IN_USE_CHECKS)
foreach(program ${programs})
  string(APPEND CPACK_CUBEGEN_IN_USE_CHECKS "    !insertmacro CUBEGEN_IN_USE_CHECK ${program}\n")
endforeach()
set(CPACK_STRIP_FILES ON)
# One layout per package, not one installer section per component.
set(CPACK_MONOLITHIC_INSTALL ON)
# cpack takes NSIS.template.in from here rather than CMake's own, which
# installs for all users and asks for administrator rights.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
# Read by cpack once for each generator: the zip takes the portable layout.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows/package_config.cmake)
set(CPACK_CUBEGEN_BUILD_DIR ${CMAKE_BINARY_DIR})
include(CPack)

if(CUBEGEN_TESTS AND CMAKE_CROSSCOMPILING_EMULATOR AND CUBEGEN_LINUX_CLI AND CUBEGEN_PYTHON3)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package_tests.cmake)
endif()
