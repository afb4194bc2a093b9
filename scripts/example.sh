#!/bin/sh
# Builds the program and compiles the bundled example song into
# examples/song.ptcop; nothing else is built.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh build
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target quavert
cd examples && ../build/bin/quavert song.mml
