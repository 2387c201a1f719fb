# Scintilla, the memos' editor. Its message interface (include/Scintilla.h)
# is what the memo's logic is written against in both windows; the Windows
# window also compiles its Win32 build (src/ and win32/) into a static
# library. scripts/setup.sh fetches it from Debian's scite source package
# into build-deps/; CUBEGEN_SCINTILLA_DIR names another unpacked copy.
if(NOT CUBEGEN_SCINTILLA_DIR)
  file(GLOB cubegen_scintilla_found LIST_DIRECTORIES true
       ${PROJECT_SOURCE_DIR}/build-deps/scite-*/scintilla)
  list(SORT cubegen_scintilla_found)
  list(POP_BACK cubegen_scintilla_found cubegen_scintilla_last)
  set(CUBEGEN_SCINTILLA_DIR "${cubegen_scintilla_last}")
endif()
set(CUBEGEN_SCINTILLA_DIR "${CUBEGEN_SCINTILLA_DIR}" CACHE PATH
    "Scintilla's source folder (holding include/, src/ and win32/)")
if(NOT EXISTS "${CUBEGEN_SCINTILLA_DIR}/include/Scintilla.h")
  message(FATAL_ERROR "Scintilla's source is missing: run scripts/setup.sh, or set "
                      "CUBEGEN_SCINTILLA_DIR to a folder holding include/Scintilla.h")
endif()

# The message numbers and structures only.
add_library(scintilla_interface INTERFACE)
target_include_directories(scintilla_interface SYSTEM INTERFACE ${CUBEGEN_SCINTILLA_DIR}/include)

if(WIN32 AND CUBEGEN_WINDOW)
  # The editor itself, as its own makefile builds it for mingw-w64, without
  # the DLL's entry point and resources: the window registers the class
  # itself (Scintilla_RegisterClasses).
  file(GLOB scintilla_sources ${CUBEGEN_SCINTILLA_DIR}/src/*.cxx)
  list(APPEND scintilla_sources
    ${CUBEGEN_SCINTILLA_DIR}/win32/HanjaDic.cxx
    ${CUBEGEN_SCINTILLA_DIR}/win32/PlatWin.cxx
    ${CUBEGEN_SCINTILLA_DIR}/win32/ScintillaWin.cxx)
  add_library(scintilla_win32 STATIC ${scintilla_sources})
  target_include_directories(scintilla_win32 PRIVATE ${CUBEGEN_SCINTILLA_DIR}/src)
  target_link_libraries(scintilla_win32 PUBLIC scintilla_interface
    imm32 ole32 oleaut32 uuid gdi32 user32 msimg32 comdlg32)
  # Its own code, built as its makefile builds it (C++17, optimised), and
  # not held to this project's warnings.
  set_target_properties(scintilla_win32 PROPERTIES CXX_STANDARD 17)
  target_compile_definitions(scintilla_win32 PRIVATE NDEBUG)
  target_compile_options(scintilla_win32 PRIVATE -O2 -w)
endif()
