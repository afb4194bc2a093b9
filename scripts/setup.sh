#!/bin/sh
# Installs what quavert needs, where it is missing:
#   scripts/setup.sh          building and testing
#   scripts/setup.sh build    building the compiler only (a C++ compiler and CMake)
#   scripts/setup.sh player   building the compiler and the player (Ogg Vorbis,
#                             SDL2, and git to fetch the pxtone library)
#   scripts/setup.sh package  testing, and checking the install, the manual
#                             pages and the Debian package
set -e
need=""
player="pkg-config libvorbis-dev libsdl2-dev nlohmann-json3-dev git"
case "$1" in
  build) wanted="g++ cmake make" ;;
  player) wanted="g++ cmake make $player" ;;
  package) wanted="g++ cmake make libgtest-dev libbenchmark-dev $player man-db groff-base dpkg-dev file lintian" ;;
  *) wanted="g++ cmake make libgtest-dev libbenchmark-dev $player" ;;
esac
for pkg in $wanted; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
if [ -n "$need" ]; then
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q $need
fi
