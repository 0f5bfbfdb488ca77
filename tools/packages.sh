# Installs the Debian packages the build needs when any is missing. Sourced by ./test
# and ./run; $1.. name the packages.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ENGINE_PACKAGES=(cmake make g++ libgtest-dev libgmock-dev)
WINDOW_PACKAGES=(qt6-base-dev qt6-multimedia-dev libbenchmark-dev fonts-dejavu-core
                 fonts-liberation2 libgl-dev)
# The window manager, virtual X server and input tool of the tests under a desktop, and
# the X library with which they wait until the window manager is ready.
DESKTOP_PACKAGES=(xvfb openbox xdotool libxcb1-dev)
# The fuzz targets of the engine's readers: clang with libFuzzer and its sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
