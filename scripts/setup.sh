#!/bin/sh
# Installs what quavert needs, where it is missing:
#   scripts/setup.sh          building and testing (with the clients that
#                             read the MIDI files and pictures it writes)
#   scripts/setup.sh build    building only (the compiler and CMake)
#   scripts/setup.sh package  testing, and checking the install, the manual
#                             pages and the Debian package
set -e
need=""
# Real clients of what the program writes, for the tests: Python's mido reads
# the MIDI files back, timidity (with a General MIDI sound font) renders them,
# rsvg-convert renders the piano rolls and Pillow reads the pixels.
clients="python3-mido python3-pil timidity fluid-soundfont-gm librsvg2-bin"
case "$1" in
  build) wanted="g++ cmake make" ;;
  package) wanted="g++ cmake make libgtest-dev libbenchmark-dev pkg-config libvorbis-dev libsdl2-dev $clients man-db groff-base dpkg-dev file" ;;
  *) wanted="g++ cmake make libgtest-dev libbenchmark-dev pkg-config libvorbis-dev libsdl2-dev $clients" ;;
esac
for pkg in $wanted; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
if [ -n "$need" ]; then
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q $need
fi
