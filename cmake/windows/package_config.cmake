# Included by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE):
# the zip is made of the component "portable" alone, the programs and the
# example set side by side; the installer of the plain install's layout.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_CUBEGEN_BUILD_DIR};cubegen;portable;/")
endif()
