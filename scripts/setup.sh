#!/bin/sh
# Installs what quavert needs, where it is missing:
#   scripts/setup.sh          building and testing
#   scripts/setup.sh build    building the compiler only (a C++ compiler and CMake)
#   scripts/setup.sh player   building the compiler and the player (Ogg Vorbis,
#                             SDL2, and git to fetch the pxtone library)
#   scripts/setup.sh package  testing, and checking the install, the manual
#                             pages and the Debian package
#   scripts/setup.sh web      the browser build and its tests (Emscripten,
#                             Node and npm, Chromium, and the native player
#                             that the tests compare with)
set -e
need=""
options=""
player="pkg-config libvorbis-dev libsdl2-dev nlohmann-json3-dev git"
case "$1" in
  build) wanted="g++ cmake make" ;;
  player) wanted="g++ cmake make $player" ;;
  package) wanted="g++ cmake make libgtest-dev libbenchmark-dev $player nlohmann-json3-dev man-db groff-base dpkg-dev file lintian" ;;
  web) wanted="g++ cmake make $player emscripten chromium python3"
    # Node may come from elsewhere with its own npm; Debian's npm needs Debian's Node.
    command -v npm >/dev/null 2>&1 || wanted="$wanted nodejs npm"
    # Chromium recommends a desktop's services, which a headless test needs not.
    options="--no-install-recommends" ;;
  *) wanted="g++ cmake make libgtest-dev libbenchmark-dev $player nlohmann-json3-dev" ;;
esac
for pkg in $wanted; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
if [ -n "$need" ]; then
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q $options $need
fi
