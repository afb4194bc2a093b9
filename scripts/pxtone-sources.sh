#!/bin/sh
# Where the pxtone library's sources come from, as CMake options: a copy of
# the pinned commit's tree beside the project (../shared/third_party/libpxtone,
# for machines that cannot reach its repository), passed through CMake's
# standard override; else nothing, and the build fetches the pinned commit.
#   cmake -S . -B build $(sh scripts/pxtone-sources.sh)
cd "$(dirname "$0")/.."
copy=../shared/third_party/libpxtone
if [ -f "$copy/src/pxtnService.h" ]; then
  echo "-DFETCHCONTENT_SOURCE_DIR_PXTONE=$(cd "$copy" && pwd)"
fi
