# `cpack -G DEB` in the build folder: a Debian package of what
# `cmake --install` installs, under /usr, its binaries stripped and its
# dependencies worked out from them by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cubegen)
set(CPACK_PACKAGE_VENDOR "The cubegen developers")
set(CPACK_PACKAGE_CONTACT "The cubegen developers <cubegen@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "writes the script of a 3x3x3 puzzle cube model from four templates")
set(CPACK_PACKAGE_DESCRIPTION
  "cubegen writes the script of an interactive 3-D model of a 3x3x3 puzzle cube
from four hand-written template files interleaved with blocks generated for
each of the 27 small cubes. The window shows, edits and saves the script;
the command cubegen-cli writes it without a window and lists the names the
templates still have to define. The package holds both programs, their
manuals, bash completion, the notes for template authors and a complete
example template set.")
# The project is under the GPL, version 3 or later; the package says so in
# its copyright file, beside the licence of Scintilla, which the window
# links.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
