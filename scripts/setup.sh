# Sourced by ./run and ./test with what they are about to do, "run" or
# "test": installs the Debian packages that it needs when they are missing,
# then configures and builds into build/. ./run needs only the window and
# the command; ./test needs everything else as well.

# What building the window and the command needs.
cubegen_run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libqscintilla2-qt6-dev
  librsvg2-bin  # draws the window's icon from its SVG at build time
)

# What only the tests, the benchmarks, the fuzzer and the package need.
cubegen_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  clang libclang-rt-14-dev
  xvfb xdotool xauth x11-utils python3 libx11-dev libxtst-dev
  desktop-file-utils appstream man-db bash-completion
  dpkg-dev file lintian
  g++-mingw-w64-x86-64-posix wine wine64
  icoutils  # packs the Windows programs' icon (.ico)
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
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" >/dev/null
}

cubegen_setup() {
  case "$1" in
    run)
      cubegen_install_missing "${cubegen_run_packages[@]}"
      cubegen_configure run
      cmake --build build --target cubegen cubegen-cli
      ;;
    test)
      cubegen_install_missing "${cubegen_run_packages[@]}" "${cubegen_test_packages[@]}"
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
