#!/usr/bin/env bash
# Times whole cold runs of the program on songs with every note written out,
# against cp of the same output file: the two in turn, A B A B ..., so that a
# drift of the machine's speed hits both. Prints for each size the median
# wall time of each, the median of the ratios pair by pair, and the minor
# page faults and peak memory of one run (from GNU time, when installed).
# A third run in each round, save_floor, reads the song and saves an output
# of the same size the way the program does, compiling nothing: its ratio to
# cp (floor) is the least any compiling run could show on this machine.
# Where perf is installed, the processor time of each (task-clock) is paired
# the same way too: on a shared machine it drifts less than the wall clock.
#
#   bash bench/cold_run.sh [BUILD_DIR [RUNS [EVENTS ...]]]
#
# BUILD_DIR holds bin/quavert, bin/make_song and bin/save_floor (default:
# build); RUNS rounds per size (default 21); EVENTS the sizes (default 50000
# 150000 499950). QUAVERT=path times another build of the program on the
# same songs (one from before a change, say). Needs bash 5 for its clock.
# Wall times on a shared machine are noisy: quote the ratio, which is
# measured side by side.
set -eu

build=${1:-build}
runs=${2:-21}
shift $(( $# < 2 ? $# : 2 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(50000 150000 499950)

quavert=${QUAVERT:-$build/bin/quavert}
quavert=$(cd "$(dirname "$quavert")" && pwd)/$(basename "$quavert")
make_song=$(cd "$build/bin" && pwd)/make_song
save_floor=$(cd "$build/bin" && pwd)/save_floor
for tool in "$quavert" "$make_song" "$save_floor"; do
  [ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
done
if [ -z "${EPOCHREALTIME:-}" ]; then
  echo "needs bash 5 (EPOCHREALTIME)" >&2
  exit 1
fi
gnutime=/usr/bin/time
[ -x "$gnutime" ] || gnutime=
perf=perf
perf stat -x, -e task-clock -o /dev/null true >/dev/null 2>&1 || perf=

work=$(mktemp -d "${TMPDIR:-/tmp}/quavert-cold-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Microseconds of a wall-clock reading, without a process of its own.
micros() { local t=${1/./}; echo $((10#$t)); }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Milliseconds of processor time of a command, from perf's task-clock.
cpu_ms() {
  perf stat -x, -e task-clock -o cpu.txt -- "$@" >/dev/null 2>&1
  awk -F, '$3 == "task-clock" || $3 ~ /^task-clock/ { print $1 }' cpu.txt
}

printf '%-8s %9s %9s %10s %9s %9s %9s %9s %9s %9s\n' events source output quavert_ms cp_ms ratio floor cpu_ratio faults peak_kB
for events in "${sizes[@]}"; do
  "$make_song" --written "$events" song.mml
  # One run first: it makes the output that cp copies, and warms the caches.
  "$quavert" song.mml >/dev/null
  cp song.ptcop copy.ptcop
  size=$(wc -c <song.ptcop)
  : >a.txt
  : >b.txt
  : >r.txt
  : >f.txt
  for ((i = 0; i < runs; ++i)); do
    t0=$EPOCHREALTIME
    "$quavert" song.mml >/dev/null
    t1=$EPOCHREALTIME
    cp song.ptcop copy.ptcop
    t2=$EPOCHREALTIME
    "$save_floor" song.mml floor.ptcop "$size"
    t3=$EPOCHREALTIME
    a=$(( $(micros "$t1") - $(micros "$t0") ))
    b=$(( $(micros "$t2") - $(micros "$t1") ))
    c=$(( $(micros "$t3") - $(micros "$t2") ))
    echo "$a" >>a.txt
    echo "$b" >>b.txt
    awk -v a="$a" -v b="$b" -v c="$c" 'BEGIN { printf "%.4f\n", a / b >>"r.txt"; printf "%.4f\n", c / b >>"f.txt" }'
  done
  cpu_ratio=-
  if [ -n "$perf" ]; then
    : >c.txt
    for ((i = 0; i < runs; ++i)); do
      a=$(cpu_ms "$quavert" song.mml)
      b=$(cpu_ms cp song.ptcop copy.ptcop)
      awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>c.txt
    done
    cpu_ratio=$(median <c.txt | awk '{ printf "%.2f", $1 }')
  fi
  faults=- peak=-
  if [ -n "$gnutime" ]; then
    read -r faults peak < <("$gnutime" -f '%R %M' "$quavert" song.mml 2>&1 >/dev/null | tail -n 1)
  fi
  printf '%-8s %9s %9s %10.2f %9.2f %9.2f %9.2f %9s %9s %9s\n' "$events" "$(wc -c <song.mml)" "$size" \
    "$(median <a.txt | awk '{ print $1 / 1000 }')" "$(median <b.txt | awk '{ print $1 / 1000 }')" \
    "$(median <r.txt)" "$(median <f.txt)" "$cpu_ratio" "$faults" "$peak"
done
