# Sourced by ./run and ./test with what they are about to do, "run" or
# "test": installs the Debian packages that it needs when they are missing,
# then configures and builds into build/. ./run needs only the window and
# the command; ./test needs everything else as well.

# What building the window and the command needs.
cubegen_run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-5compat-dev
  librsvg2-bin  # draws the window's icon from its SVG at build time
  dpkg-dev      # unpacks the source package Scintilla comes from, and
                # works out the Debian package's dependencies
  file          # cpack -G DEB finds the programs among the files with it
)

# What ./run builds, and all that `cmake --install` and `cpack -G DEB` need
# built afterwards (tests/install_after_run checks so).
cubegen_run_targets=(cubegen cubegen-cli)

# What only the tests, the benchmarks, the fuzzer and the package need.
cubegen_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  clang libclang-rt-14-dev
  clang-format  # ./test holds every C++ file to .clang-format
  xvfb xdotool xauth x11-utils python3 libx11-dev libxtst-dev
  desktop-file-utils appstream man-db bash-completion
  lintian
  acl  # setfacl: the save tests give a file an ACL that a save must keep
  g++-mingw-w64-x86-64-posix wine wine64
  nsis  # makensis, for the Windows installer
  icoutils  # packs the Windows programs' icon (.ico)
  fonts-wine   # Wine's own fonts, which the window tests copy into their prefix
  imagemagick  # import: a screenshot of the screen when a window test fails
  scite  # the window benchmark's peer, opening the scripts Go writes (--scite)
  time   # /usr/bin/time: the window benchmark's peak memory of each program
  at-spi2-core dbus-daemon libglib2.0-bin  # the window read through AT-SPI (gdbus)
)

cubegen_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The memos' editor, Scintilla, for both windows: its message interface
# (include/) for the memo's logic, which both share, and its Win32 build
# (src/, win32/) for the Windows window. Debian ships it inside the source
# package of its own text editor, scite; apt fetches that (checking its
# signatures as it checks any package) into build-deps/, outside the
# repository's files. The source entry names the archive and suites the
# machine's own binary packages come from.
# Prints the folder of the unpacked Scintilla, if there is one.
cubegen_scintilla_dir() {
  local found
  for found in build-deps/scite-*/scintilla; do
    [ -f "$found/include/Scintilla.h" ] && { echo "$PWD/$found"; return 0; }
  done
  return 1
}

cubegen_fetch_scintilla() {
  cubegen_scintilla_dir >/dev/null && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if ! apt-get source --print-uris -qq scite >/dev/null 2>&1; then
    local binary
    binary=$(grep -l '^Types: *deb$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
    if [ -n "$binary" ]; then
      sed 's/^Types: *deb$/Types: deb-src/' "$binary" |
        "${sudo[@]}" tee /etc/apt/sources.list.d/cubegen-deb-src.sources >/dev/null
    else
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${sudo[@]}" tee /etc/apt/sources.list.d/cubegen-deb-src.list >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
  fi
  mkdir -p build-deps
  # apt warns that it fetches as root when run as root; that is all it says.
  (cd build-deps && apt-get source -qq scite 2>&1 >/dev/null | grep -v 'unsandboxed as root' >&2 || true)
  cubegen_scintilla_dir >/dev/null || {
    echo "setup.sh: the scite source package did not unpack into build-deps/" >&2
    return 1
  }
}

# ./run configures a fresh build folder without the tests, which it neither
# builds nor needs the packages of, and keeps whatever an earlier ./test
# chose; ./test always turns them on.
cubegen_configure() {
  local tests=()
  if [ "$1" = test ]; then
    tests=(-DCUBEGEN_TESTS=ON)
  elif [ ! -f build/CMakeCache.txt ]; then
    tests=(-DCUBEGEN_TESTS=OFF)
  fi
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" \
    -DCUBEGEN_SCINTILLA_DIR="$(cubegen_scintilla_dir)" >/dev/null
}

cubegen_setup() {
  case "$1" in
    run)
      cubegen_install_missing "${cubegen_run_packages[@]}"
      cubegen_fetch_scintilla
      cubegen_configure run
      cmake --build build --target "${cubegen_run_targets[@]}"
      ;;
    test)
      cubegen_install_missing "${cubegen_run_packages[@]}" "${cubegen_test_packages[@]}"
      cubegen_fetch_scintilla
      cubegen_configure test
      cmake --build build
      ;;
    *)
      echo "scripts/setup.sh: say run or test" >&2
      return 2
      ;;
  esac
}

cubegen_setup "${1:-test}"
