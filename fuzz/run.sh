#!/bin/sh
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time from the seed
# corpus in fuzz/corpus/ (the round trip through the pxtone library takes the
# compile seeds), all at once. Fails on any crash, leak, undefined
# behaviour or slow unit. Further arguments go to CMake when it configures the
# build folder, e.g. the pxtone sources' override:
#   fuzz/run.sh [seconds-per-target [build-folder [cmake options...]]]
set -e
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build/fuzz}"
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DQUAVERT_FUZZ=ON -DQUAVERT_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

targets=$(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')
case " $(echo $targets) " in
  *" roundtrip "*) ;;
  *) echo "fuzz_roundtrip: not built (no player in this build)" ;;
esac
run() {  # target: runs it and keeps its summary; the status goes to a file
  target=$1
  work=$(mktemp -d)  # absolute: the targets change their current folder
  seeds="fuzz/corpus/$target"
  [ "$target" = roundtrip ] && seeds=fuzz/corpus/compile
  [ -d "$seeds" ] || seeds=$(mktemp -d)
  start=$(date +%s)
  status=0
  # The language server's input takes two thirds of the time: its answers
  # are mostly the compiler's, which the other targets fuzz already.
  time=$seconds
  [ "$target" = lsp ] && time=$(( seconds * 2 / 3 ))
  "$build/bin/fuzz_$target" -max_total_time="$time" -timeout=60 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$PWD/$build/crash-$target-" \
    "$work" "$PWD/$seeds" >"$build/fuzz_$target.log" 2>&1 || status=$?
  {
    echo "fuzz_$target: $(ls "$seeds" | wc -l) seed inputs, ran $(( $(date +%s) - start )) s," \
      "corpus grew by $(ls "$work" | wc -l) inputs, exit $status"
    tail -n 12 "$build/fuzz_$target.log"
  } >"$build/fuzz_$target.summary"
  echo "$status" >"$build/fuzz_$target.status"
  rm -rf "$work"
}

# All at once: each for the same time on the clock, sharing the processors.
pids=""
for target in $targets; do
  run "$target" &
  pids="$pids $!"
done
for pid in $pids; do wait "$pid"; done

failed=0
for target in $targets; do
  cat "$build/fuzz_$target.summary"
  if [ "$(cat "$build/fuzz_$target.status")" -ne 0 ]; then
    grep -A 30 -E 'ERROR|runtime error|timeout' "$build/fuzz_$target.log" | head -n 60
    failed=1
  fi
done
exit $failed
