#!/bin/sh
# The browser build: the compiler library and the pxtone player compiled to
# WebAssembly with Emscripten, and the editor page, into build/web/.
#   sh scripts/web.sh [cmake options...]         build
#   sh scripts/web.sh serve [cmake options...]   build, then serve build/web/ at http://localhost:8000/
#   sh scripts/web.sh test [cmake options...]    build, then run the module's and the page's tests
# The native build in $QUAVERT_NATIVE (build by default) makes the voice set
# that the page has built in, and the program and compile_dump that the
# tests compare with. The cmake options go to both builds.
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
pxtone=$(sh scripts/pxtone-sources.sh)
native="${QUAVERT_NATIVE:-build}"

stage() { echo "-- $1"; }
out=build/web
stage "native build: $native"
targets=quavert_voice_set
[ "$command" = test ] && targets="$targets quavert compile_dump"
cmake -S . -B "$native" $pxtone "$@" >/dev/null
cmake --build "$native" -j "$jobs" --target $targets

stage "module: emcmake, build/web-wasm"
emcmake cmake -S web -B build/web-wasm -DQUAVERT_WERROR=ON $pxtone "$@" >/dev/null
cmake --build build/web-wasm -j "$jobs"

stage "page: npm packages, bundle"
# The packages of the lockfile, installed again only when it changed.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
mkdir -p "$out"
cp build/web-wasm/quavert-core.js build/web-wasm/quavert-core.wasm web/quavert.js web/page/index.html "$out/"
# The example songs, and the example voices before the voice set's.
node web/tools/pack.mjs . "$out/builtin.js" examples/voices "$native/bin/voice"
node web/tools/bundle.mjs "$out/page.js"
for file in quavert-core.wasm quavert-core.js quavert.js builtin.js page.js; do
  echo "$out/$file: $(wc -c < "$out/$file") bytes, $(gzip -9c "$out/$file" | wc -c) with gzip -9"
done

case "$command" in
  serve)
    echo "serving $out at http://localhost:8000/ (Ctrl-C stops)"
    cd "$out" && exec python3 -m http.server 8000 --bind 127.0.0.1 ;;
  test)
    stage "tests"
    QUAVERT_NATIVE="$(cd "$native" && pwd)" node --no-experimental-fetch --test --test-reporter=spec \
      web/test/module.test.mjs web/test/page.test.mjs ;;
esac
