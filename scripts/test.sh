#!/bin/sh
# Builds quavert and runs every test: scripts/test.sh [build-folder] [cmake options...]
# The pxtone library's sources are found as scripts/pxtone-sources.sh says.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
build="${1:-build}"
[ $# -gt 0 ] && shift
cmake -S . -B "$build" $(sh scripts/pxtone-sources.sh) "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --no-tests=error
