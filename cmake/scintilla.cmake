# Scintilla, the memos' editor, built from one description for both
# windows: its message interface (include/Scintilla.h), which the memo's
# logic is written against, and the editor itself (src/) with the layer of
# the window's toolkit, Win32 (win32/) or Qt (qt/ScintillaEditBase/),
# compiled into a static library. scripts/setup.sh fetches it from Debian's
# scite source package into build-deps/; CUBEGEN_SCINTILLA_DIR names another
# unpacked copy.
if(NOT CUBEGEN_SCINTILLA_DIR)
  file(GLOB cubegen_scintilla_found LIST_DIRECTORIES true
       ${PROJECT_SOURCE_DIR}/build-deps/scite-*/scintilla)
  list(SORT cubegen_scintilla_found)
  list(POP_BACK cubegen_scintilla_found cubegen_scintilla_last)
  set(CUBEGEN_SCINTILLA_DIR "${cubegen_scintilla_last}")
endif()
set(CUBEGEN_SCINTILLA_DIR "${CUBEGEN_SCINTILLA_DIR}" CACHE PATH
    "Scintilla's source folder (holding include/, src/, win32/ and qt/)")
if(NOT EXISTS "${CUBEGEN_SCINTILLA_DIR}/include/Scintilla.h")
  message(FATAL_ERROR "Scintilla's source is missing: run scripts/setup.sh, or set "
                      "CUBEGEN_SCINTILLA_DIR to a folder holding include/Scintilla.h")
endif()

# The message numbers and structures only.
add_library(scintilla_interface INTERFACE)
target_include_directories(scintilla_interface SYSTEM INTERFACE ${CUBEGEN_SCINTILLA_DIR}/include)

if(CUBEGEN_WINDOW)
  set(sci ${CUBEGEN_SCINTILLA_DIR})
  file(GLOB scintilla_sources ${sci}/src/*.cxx)
  if(WIN32)
    # As its own makefile builds it for mingw-w64, without the DLL's entry
    # point and resources: the window registers the class itself
    # (Scintilla_RegisterClasses).
    list(APPEND scintilla_sources ${sci}/win32/HanjaDic.cxx ${sci}/win32/PlatWin.cxx
         ${sci}/win32/ScintillaWin.cxx ${PROJECT_SOURCE_DIR}/widgets/win32/memo_scroll_bars.cc)
    # Its scroll bars set through the memo's, which keeps Memo1's shown
    # always, greyed while its text fits (widgets/win32/memo_scroll_bars.h).
    set_source_files_properties(${sci}/win32/ScintillaWin.cxx PROPERTIES COMPILE_OPTIONS
      "-include;${PROJECT_SOURCE_DIR}/widgets/win32/scintilla_scroll_info.h")
  else()
    # The widget ScintillaEditBase, as its own project file builds it. Its
    # Qt 6 build takes QTextCodec from the Qt 5 compatibility module
    # (Debian: qt6-5compat-dev), for the code pages the memos never use.
    find_package(Qt6 REQUIRED COMPONENTS Widgets Core5Compat)
    set(qt ${sci}/qt/ScintillaEditBase)
    list(APPEND scintilla_sources ${qt}/PlatQt.cpp ${qt}/ScintillaQt.cpp
         ${qt}/ScintillaEditBase.cpp ${qt}/ScintillaQt.h ${qt}/ScintillaEditBase.h)
  endif()
  add_library(scintilla STATIC ${scintilla_sources})
  target_link_libraries(scintilla PUBLIC scintilla_interface)
  if(WIN32)
    target_include_directories(scintilla PRIVATE ${sci}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(scintilla PUBLIC
      imm32 ole32 oleaut32 uuid gdi32 user32 msimg32 comdlg32)
  else()
    # The widget's header includes the editor's own headers.
    target_include_directories(scintilla SYSTEM PUBLIC ${sci}/src ${qt})
    target_link_libraries(scintilla PUBLIC Qt6::Widgets Qt6::Core5Compat)
    target_compile_definitions(scintilla PUBLIC SCINTILLA_QT=1)
    set_target_properties(scintilla PROPERTIES AUTOMOC ON)
  endif()
  # Its own code, built as its makefiles build it (C++17, optimised), and
  # not held to this project's warnings.
  set_target_properties(scintilla PROPERTIES CXX_STANDARD 17)
  target_compile_definitions(scintilla PRIVATE NDEBUG)
  target_compile_options(scintilla PRIVATE -O2 -w)
endif()
