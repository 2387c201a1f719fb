# Cross-builds for 64-bit Windows with Debian's mingw-w64 (POSIX thread model)
# and runs what it builds (tests, test discovery) under Wine:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCUBEGEN_WINDOW=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(cubegen_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${cubegen_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${cubegen_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${cubegen_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${cubegen_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program carries its runtime (the C++ library, libgcc and the POSIX
# threads the thread model uses), so it runs with no DLL beside it: Debian's
# packages ship them only as DLLs to copy (libstdc++-6.dll and
# libgcc_s_seh-1.dll in gcc-mingw-w64-x86-64-posix-runtime,
# libwinpthread-1.dll in mingw-w64-x86-64-dev), which every package, the
# tests under Wine and a program copied alone would otherwise need beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the programs; its prefix (the Windows folders and registry it
# keeps) lives in the build folder, so a build never touches the user's own
# ~/.wine and a fresh build folder starts from a fresh prefix. WINEDEBUG=-all
# keeps Wine's own diagnostics out of the programs' output. Console programs
# run with no display (wine_display.sh). Wine's menu builder is off: a Start-menu
# shortcut (the installer's test makes one) stays a .lnk in the prefix
# instead of becoming an entry in the Linux desktop's menu. Wine turns the
# Unix arguments into Windows ones by the locale's character set: a UTF-8
# locale lets any name through.
find_program(CUBEGEN_WINE NAMES wine wine64 wine-stable)
if(CUBEGEN_WINE)
  set(CUBEGEN_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/wine_display.sh
      ${CMAKE_COMMAND} -E env WINEPREFIX=${CUBEGEN_WINEPREFIX} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= LC_ALL=C.UTF-8 ${CUBEGEN_WINE})
endif()
