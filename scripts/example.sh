#!/bin/sh
# The first run: installs what building and playing need, builds the program
# with the player, compiles the bundled example song into
# examples/song.ptcop and renders it to examples/song.wav. Where the player
# cannot be built, says why and still compiles the song.
set -e
cd "$(dirname "$0")/.."
# Without the player's packages (none to be had), the song is still compiled.
sh scripts/setup.sh player || sh scripts/setup.sh build
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake -S . -B build $(sh scripts/pxtone-sources.sh) >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
missing=$(sed -n 's/^-- Player not built: //p' "$log")
cmake --build build -j "$(nproc)" --target quavert
cd examples
if [ -n "$missing" ]; then
  ../build/bin/quavert song.mml
  echo "No sound: the player is not built ($missing)."
  exit 0
fi
../build/bin/quavert --wav song.wav song.mml
echo
echo "Listen: aplay examples/song.wav (or any audio player),"
echo "  or play it directly: build/bin/quavert --play examples/song.mml"
