#!/bin/sh
# The browser build: the compiler library and the pxtone player compiled to
# WebAssembly with Emscripten, and the editor page, into build/web/.
#   sh scripts/web.sh [cmake options...]         build
#   sh scripts/web.sh serve [cmake options...]   build, then serve build/web/ at http://localhost:8000/
#   sh scripts/web.sh test [cmake options...]    build, then run the module's and the page's tests
# The tests compare with the native build in $QUAVERT_NATIVE (build by
# default), configured and built here when needed. The cmake options go to
# both builds (such as -DFETCHCONTENT_SOURCE_DIR_PXTONE=...).
set -e
cd "$(dirname "$0")/.."
command=build
case "$1" in
  build|serve|test) command="$1"; shift ;;
esac
sh scripts/setup.sh web
# Debian's Emscripten runs its tools with the system's Node, whose modules
# are there.
NODE_PATH=/usr/share/nodejs
export NODE_PATH
jobs=$(nproc)

stage() { echo "-- $1"; }
out=build/web
stage "module: emcmake, build/web-wasm"
emcmake cmake -S web -B build/web-wasm -DQUAVERT_WERROR=ON "$@" >/dev/null
cmake --build build/web-wasm -j "$jobs"

stage "page: npm packages, bundle"
# The packages of the lockfile, installed again only when it changed.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
mkdir -p "$out"
cp build/web-wasm/quavert-core.js build/web-wasm/quavert-core.wasm web/quavert.js web/page/index.html "$out/"
node web/tools/pack.mjs . "$out/builtin.js"
node web/tools/bundle.mjs "$out/page.js"
for file in quavert-core.wasm quavert-core.js quavert.js builtin.js page.js; do
  echo "$out/$file: $(wc -c < "$out/$file") bytes, $(gzip -9c "$out/$file" | wc -c) with gzip -9"
done

case "$command" in
  serve)
    echo "serving $out at http://localhost:8000/ (Ctrl-C stops)"
    cd "$out" && exec python3 -m http.server 8000 --bind 127.0.0.1 ;;
  test)
    native="${QUAVERT_NATIVE:-build}"
    stage "native build for the comparisons: $native"
    cmake -S . -B "$native" "$@" >/dev/null
    cmake --build "$native" -j "$jobs" --target quavert compile_dump
    stage "tests"
    QUAVERT_NATIVE="$(cd "$native" && pwd)" node --no-experimental-fetch --test --test-reporter=spec \
      web/test/module.test.mjs web/test/page.test.mjs ;;
esac
